// The scripted session behind the screenshots: the opening, the title, both
// menus with the third difficulty revealed, a run on the first difficulty
// played by the bot (its lives kept up so that it clears, one stretch at a
// single life for the danger tint, a moment with Shift held), then a run left
// to itself until the game is over. It saves a picture at each named moment.
#pragma once

#include "bot/DrivenBackend.h"
#include "bot/SessionPlayer.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qm::shots {

using bot::Int;

class ShotPlayer : public bot::SessionPlayer {
public:
    using Save = std::function<void(const std::string& path)>;
    ShotPlayer(bot::DrivenBackend& pad, std::string folder, Save save);

    // Called with each finished frame, before it is presented.
    void frameDrawn();
    // The lives this moment of the session asks for (keeps the first run going).
    void adjust(Playfield& playfield);

    static const std::vector<std::string>& moments();
    const std::set<std::string>& taken() const { return taken_; }
    bool done() const { return taken_.size() == moments().size(); }

private:
    void menus(bot::DrivenBackend& pad, Int f) override;
    void play(bot::DrivenBackend& pad, const bot::GameSight& sight) override;
    void snap(const std::string& moment);

    bot::DrivenBackend& pad_;
    std::string folder_;
    Save save_;
    Int clearFrames_ = 0;
    Int overFrames_ = 0;
    Int entryFrames_ = 0;
    std::set<std::string> taken_;
};

}  // namespace qm::shots
