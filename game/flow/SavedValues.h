#pragma once
// The persistent key-value entries the game flow reads and writes. Every read goes to the store.
#include <string>

namespace game {

class SavedValues {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace game
