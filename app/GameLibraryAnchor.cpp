// Keeps the game library non-empty before any game code exists in a build.
namespace game {
int LibraryAnchor() {
    return 0;
}
}  // namespace game
