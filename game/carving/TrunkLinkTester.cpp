/*
 * Compares the two trunks on each update and shows the result as a word and a colour.
 */
#include "game/carving/TrunkLinkTester.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(TrunkLinkTester);

void TrunkLinkTester::Update() {
    TextMesh3D* label = text.get();
    if (!label) return;
    const bool linked = Trunk::CanTheseTrunksBeLinked(trunk1.get(), trunk2.get());
    const std::string wanted = linked ? "LINKED" : "SEPARETED";
    // The text is set only on a change, unlike the colour.
    if (label->text() != wanted) label->SetText(wanted);
    label->SetColor(linked ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
}

}  // namespace game
