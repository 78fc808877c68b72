#pragma once

#include <functional>
#include <string>

#include "board/RoundEnd.h"
#include "core/GameObject.h"

namespace velmora {

// The answer button: starts the answer-all mode and takes itself away.
class BtnResponder : public GameObject {
  public:
    BtnResponder(Context& c, double px, double py, RoundEndTimer roundEnd);
    void onRelease() override;

  private:
    RoundEndTimer roundEnd_;
};

// Whether the board shows enough of the round to offer the answer button: 62 % of the
// round's letters, counted by draw entries. A round without letters is never offered.
bool answerOfferDue(const GameState& g);

// The once-a-round message that comes with the first offer.
void answerOffer(Context& ctx);

// Queues every hidden cell in reading order and greens the first one.
void startAnswerAll(Context& ctx, const RoundEndTimer& roundEnd, std::function<void()> then = {});

// The answer-all branch of the letter check, with the letter in upper case.
void answerAllCheck(Context& ctx, const std::string& letra, const RoundEndTimer& roundEnd);

}  // namespace velmora
