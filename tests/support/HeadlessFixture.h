// A test fixture that installs a fresh HeadlessBackend (fixed seed, clock at 0)
// for each test and puts back whatever backend was installed before.
#pragma once

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>

// Global, so tests inside namespace qm and outside it name it alike.
class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto fresh = std::make_unique<qm::platform::HeadlessBackend>();
        headless_ = fresh.get();
        previous_ = qm::platform::installBackend(std::move(fresh));
    }

    void TearDown() override {
        qm::platform::installBackend(std::move(previous_));
        headless_ = nullptr;
    }

    qm::platform::HeadlessBackend& headless() { return *headless_; }

    // Presents `count` frames, running _act before each like a frame loop.
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            qm::platform::_act();
            qm::platform::_render(qm::platform::FrameRate);
        }
    }

private:
    qm::platform::HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<qm::platform::Backend> previous_;
};
