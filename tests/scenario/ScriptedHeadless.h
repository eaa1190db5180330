// A headless backend whose test script runs at the start of every _act, so a
// test can hold and release buttons, move the clock or close the window on a
// given frame of a loop that it does not drive itself.
#pragma once

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qm::testing {

class ScriptedHeadless : public platform::HeadlessBackend {
public:
    // Called with the number of this _act call (1 for the first).
    std::function<void(platform::Int act)> script;

    bool act() override {
        if (script) script(actCalls() + 1);
        return HeadlessBackend::act();
    }

    // Pictures and sounds are decoded once per test program: a loader that is
    // never installed keeps their sizes and lengths, and hands out fresh
    // handles, so each test still has its own sound states.
    platform::TexRef makeTex(const std::string& path) override { return loader().makeTex(path); }
    platform::SndRef makeSnd(const std::string& path, bool streamed) override {
        return loader().makeSnd(path, streamed);
    }

private:
    static platform::HeadlessBackend& loader() {
        static platform::HeadlessBackend shared;
        return shared;
    }
};

// Installs a fresh ScriptedHeadless per test and clears the game's
// program-wide values before and after it.
class ScriptedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto fresh = std::make_unique<ScriptedHeadless>();
        backend_ = fresh.get();
        previous_ = platform::installBackend(std::move(fresh));
        releaseGlobals();
    }

    void TearDown() override {
        releaseGlobals();
        platform::installBackend(std::move(previous_));
        backend_ = nullptr;
    }

    ScriptedHeadless& headless() { return *backend_; }

private:
    ScriptedHeadless* backend_ = nullptr;
    std::unique_ptr<platform::Backend> previous_;
};

}  // namespace qm::testing
