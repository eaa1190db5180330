/*
 * Drives whole sessions of the game shell with a DrivenBackend and a Player. play sets up the
 * window, the ranking board and audio, and can show the opening. It then repeats runGame, handing
 * it a fresh WatchedPlayfield each time, until a run ends by anything but a restart. beforeFrame
 * is hooked into every act. It decides whether play has begun, checks the board and the cursor,
 * and watches that score and scroll never fall. It copies the run's outcome into the record, then
 * lets the player set buttons for that act. Faults carry their frame number, and their count is
 * capped.
 */
#include "bot/GameDriver.h"

#include "play/Playfield.h"
#include "shell/GameConstants.h"
#include "shell/GameMain.h"
#include "shell/Globals.h"
#include "shell/Opening.h"
#include "shell/RankingBoard.h"
#include "shell/RunGame.h"

#include <chrono>
#include <sstream>

namespace qm::bot {

namespace {

// Both pictures are watched from the constructor, so their draws are counted even in play, when
// draw lists are not kept.
constexpr const char* GameOverSheet = "res/ani_gameOver.png";
constexpr const char* ClearSheet = "res/clear-Sheet_1.png";
constexpr std::size_t MaxFaults = 20;

// The one play object the driver watches; it notes when play begins.
class WatchedPlayfield : public Playfield {
public:
    // It becomes true only in beginPlay; beforeFrame counts play as started from then on.
    bool began = false;
    void beginPlay() override {
        began = true;
        Playfield::beginPlay();
    }
};

}  // namespace

GameDriver::GameDriver(DrivenBackend& driven, Player& player) : driven_(driven), player_(player) {
    driven_.watch(GameOverSheet);
    driven_.watch(ClearSheet);
}

// Returns an empty string when everything holds; otherwise it describes the first broken rule
// found.
std::string GameDriver::checkPlay(const Playfield& pf) {
    std::ostringstream out;
    const MineBoard& board = *pf.board;
    for (Int ring = 0; ring < MineBoard::RingRows; ++ring) {
        const Int s = board.rowStart(ring);
        const Int e = s + board.rowWidth(ring) - 1;
        for (Int x = 0; x < MineBoard::Columns; ++x) {
            using enum CellState;
            using enum CellContent;
            const CellState st =
                board.stateGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(ring)];
            const CellContent c =
                board.contentGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(ring)];
            const bool inside = x >= s && x <= e;
            // Inside a row's range each cell must exist, and a bomb must still be Closed or
            // Flagged. Outside the range there must be no cell and NeverBomb content. With range
            // 2-7, column 8 holding a cell counts as broken.
            const bool broken = inside ? (st == NoCell || (c == Bomb && st != Closed && st != Flag))
                                       : (st != NoCell || c != NeverBomb);
            if (broken) {
                out << "cell " << x << " of ring row " << ring << " (range " << s << "-" << e
                    << ") has state " << static_cast<Int>(st) << " and content "
                    << static_cast<Int>(c);
                return out.str();
            }
        }
    }
    Int markers = 0;
    // Exactly one entry with a negative coordinate is required.
    for (const CellPos& p : board.explosionQueue) markers += (p.x < 0 || p.y < 0) ? 1 : 0;
    if (markers != 1) return "the explosion queue holds " + std::to_string(markers) + " markers";
    if (pf.livesLeft < -2 || pf.livesLeft > 5) return "lives at " + std::to_string(pf.livesLeft);
    const Int cx = pf.cursor.x;
    const Int cy = pf.cursor.y;
    if (cy < pf.cursorRowMin || cy > pf.cursorRowMax) {
        out << "cursor on row " << cy << " outside its reach " << pf.cursorRowMin << "-"
            << pf.cursorRowMax;
        return out.str();
    }
    if (board.state(cx, cy) == CellState::NoCell) {
        out << "cursor on column " << cx << " outside the range of row " << cy;
        return out.str();
    }
    return {};
}

void GameDriver::fault(const std::string& what) {
    // Only the first 20 faults are kept; any later ones are dropped.
    if (session_.faults.size() < MaxFaults) {
        session_.faults.push_back("frame " + std::to_string(driven_.frames()) + ": " + what);
    }
}

void GameDriver::beforeFrame() {
    ++runActs_;
    // Once the limit is reached, this same act already reports the window gone, and runGame stops.
    if (driven_.frames() >= frameLimit_) driven_.closeWindow();
    // current_ comes from the factory in play, which makes a WatchedPlayfield.
    auto* watched = static_cast<WatchedPlayfield*>(current_.get());
    playing_ = watched != nullptr && watched->began;
    // Menus are read from lastFrame, so draw lists are kept only outside play.
    driven_.keepDraws(!playing_);
    // meddle runs before the checks, so whatever it changes is checked in the same act.
    if (playing_ && meddle) meddle(*current_);
    if (playing_) {
        const Playfield& pf = *current_;
        const std::string broken = checkPlay(pf);
        if (!broken.empty()) fault(broken);
        // Both are compared with the previous act's values, which are reset to 0 at each run.
        if (pf.score < lastScore_) fault("score fell from " + std::to_string(lastScore_));
        if (pf.scroll < lastScroll_) fault("scroll ran back from " + std::to_string(lastScroll_));
        lastScore_ = pf.score;
        lastScroll_ = pf.scroll;
        run_.difficulty = pf.currentDifficulty;
        run_.goalReached = pf.goalReached;
        run_.score = pf.score;
        run_.cleared = pf.finished && pf.livesLeft > 0;
        // A run is game over when lives run out before the goal, or when it finished after
        // reaching the goal.
        run_.gameOver = pf.livesLeft <= 0 && (!pf.goalReached || pf.finished);
        // This reads the last presented frame, one render behind this act.
        if (driven_.watchedLastFrame(GameOverSheet) > 0 ||
            driven_.watchedLastFrame(ClearSheet) > 0) {
            run_.endingDrawn = true;
        }
        ++run_.frames;
    }
    const RankingState ranking = rankingBoard ? rankingBoard->state : RankingState::Idle;
    if (playing_ && ranking != RankingState::Idle) run_.rankingShown = true;
    GameSight sight;
    sight.playfield = current_.get();
    sight.playing = playing_;
    sight.rankingState = ranking;
    sight.frameInRun = runActs_;
    player_.step(driven_, sight);
}

Session GameDriver::play(Int frameLimit, bool withOpening) {
    const auto started = std::chrono::steady_clock::now();
    frameLimit_ = frameLimit;
    session_ = Session{};
    // The hook captures this, and it is cleared once the session ends.
    driven_.beforeAct = [this](DrivenBackend&) { beforeFrame(); };

    setUpMainWindow();
    rankingBoard = std::make_shared<RankingBoard>();
    rankingBoard->setDefaults();
    platform::_oggInit();
    if (withOpening) playOpening();
    while (true) {
        run_ = RunRecord{};
        runActs_ = 0;
        lastScore_ = 0;
        lastScroll_ = 0;
        player_.newRun();
        // The factory stores the new playfield, so beforeFrame can see it.
        const Int result = runGame([this] {
            current_ = std::make_shared<WatchedPlayfield>();
            return current_;
        });
        current_.reset();
        playing_ = false;
        // Any result other than GameRestart ends the session, and that last run is marked cut off.
        run_.restarted = result == GameRestart;
        run_.cutOff = !run_.restarted;
        session_.runs.push_back(run_);
        if (result != GameRestart) break;
    }
    releaseGlobals();
    driven_.beforeAct = nullptr;
    session_.frames = driven_.frames();
    session_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return session_;
}

}  // namespace qm::bot
