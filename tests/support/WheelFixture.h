#pragma once

// The wheel screen entered as a game enters it, for the tests of the screen and of what it
// shows and plays around a spin: the players, the sound and any tweak of the state, then the
// screen's first frame; and throws worked out to stop on the value a test wants.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "support/Harness.h"
#include "support/RecordingCanvas.h"
#include "wheel/Roda.h"

namespace velmora::testing {

class WheelVisit : public ::testing::Test {
  protected:
    // Enters the wheel screen as a game of this many players would, after the tweak. What
    // came before is taken; the entry frame's own events are left for the test.
    void enter(int players, bool som, const std::function<void(GameState&)>& tweak = {}) {
        GameState& s = game.state();
        s.gJogadores = players;
        s.gSom = som;
        s.gNome1 = "Ana";
        s.gNome2 = "Beto";
        if (tweak) tweak(s);
        game.takeNew();
        game.stage().gotoScreen("jogo");
        game.frames(1);
        entryFrame = game.frame();
    }
    Roda& roda() {
        auto* r = dynamic_cast<Roda*>(game.find("Roda"));
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // The texts and sprites of one drawn frame, text measured 14 units a byte.
    RecordingCanvas drawn() {
        RecordingCanvas canvas(14);
        game.stage().draw(canvas);
        return canvas;
    }
    // A swipe of this length, right to left, in the middle of the screen.
    void swipeOf(int distance) { game.swipe(1000, 1000 - distance); }

    // Swipes so that the wheel, from where it rests, stops on the value; runs on to the
    // frame of the stop and gives that frame.
    long long throwOnto(int value) {
        const WheelSpin rest = roda().spin();
        for (int d = 326; d <= 800; ++d) {
            WheelSpin trial = rest;
            trial.rotateForce = static_cast<MicroDegrees>(d) * 22'000;
            int frames = 0;
            std::optional<int> got;
            while (!got && frames < 1000) {
                got = trial.update();
                ++frames;
            }
            if (got != value) continue;
            swipeOf(d);  // its release is the first frame of motion
            game.frames(frames - 1);
            return game.frame();
        }
        ADD_FAILURE() << "no swipe lands on " << value;
        return 0;
    }

    Harness game;
    long long entryFrame = 0;
};

}  // namespace velmora::testing
