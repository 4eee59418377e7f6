#pragma once
// The save folder of a bot run. A bot plays as a person does and so writes save files: coins,
// talents, opened levels. Left to the player's own folder it would spend the player's coins and
// make the next run of the same seed start from another save. Unless VANDREL_DATA_DIR names a
// folder, a bot run therefore saves into a fresh temporary folder, removed when the run ends.

#include <filesystem>

namespace app {

/// A fresh, empty temporary folder for one bot run's saves, removed with this object.
class BotSaves {
public:
    /// Makes the folder; throws std::filesystem::filesystem_error when it cannot be made.
    BotSaves();
    /// Removes the folder and what the run saved in it.
    ~BotSaves();
    BotSaves(const BotSaves&) = delete;
    BotSaves& operator=(const BotSaves&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace app
