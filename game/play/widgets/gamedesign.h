#pragma once
#include <QPoint>
#include <QRect>
#include <array>

namespace orv::design {

// The design of the game screen at 800 x 600, in pixels. A skin moves the
// question, the answers, the lifelines, the ladder and the message panels;
// the default skin puts them back here.
// The in-game bar lies at the right of the menu bar, on the main form.
constexpr QRect Frame1Rect(488, 0, 313, 25);
constexpr QRect MessagesRect(80, 136, 440, 128);
constexpr QRect QuestionRect(40, 318, 720, 66);
constexpr std::array<QRect, 4> AnswerRects{QRect(64, 404, 306, 44), QRect(454, 404, 306, 44),
                                           QRect(64, 464, 306, 44), QRect(454, 464, 306, 44)};
constexpr QPoint FivePos(40, 74), PhonePos(120, 74), PplPos(200, 75), MoneyPos(626, 74);

} // namespace orv::design
