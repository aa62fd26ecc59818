/*
 * Keeps the state of a run of sums: the constructor draws the first one, and tap checks each key
 * against the next digit of the answer, drawing another sum until the last is solved. Once over_
 * is set, the challenge stays ended.
 */
#include "game/parts/gate_challenge.h"

#include <algorithm>
#include <utility>

namespace plumtoddle {

GateChallenge::GateChallenge(std::function<uint32_t()> draw) : draw_(std::move(draw)) { drawSum(); }

void GateChallenge::drawSum() {
  ++sum_;
  entered_.clear();
  // a in 1..9, b in 10 - a .. 9: every pair with a two-digit sum.
  a_ = 1 + static_cast<int>(below(9));
  // With a = 3, the base is 7 and below(3) adds 0..2, so b is 7..9.
  b_ = (10 - a_) + static_cast<int>(below(static_cast<uint32_t>(a_)));
  const std::string digits = std::to_string(answer());
  int count = 0;
  auto add = [&](int d) {
    if (std::find(keys_.begin(), keys_.begin() + count, d) == keys_.begin() + count) keys_[count++] = d;
  };
  // An answer of 11 fills only one key here, leaving three to random digits.
  for (char c : digits) add(c - '0');
  while (count < kKeys) add(static_cast<int>(below(10)));
  for (int i = kKeys - 1; i > 0; --i) std::swap(keys_[i], keys_[below(static_cast<uint32_t>(i + 1))]);
}

GateChallenge::Outcome GateChallenge::tap(int key) {
  if (over_ || key < 0 || key >= kKeys) return Outcome::Wrong;
  const std::string digits = std::to_string(answer());
  const char digit = static_cast<char>('0' + keys_[key]);
  // The count of digits entered is also the index of the digit expected next.
  if (digits[entered_.size()] != digit) {
    over_ = true;
    return Outcome::Wrong;
  }
  entered_ += digit;
  if (entered_.size() < digits.size()) return Outcome::Digit;
  if (sum_ == kSums) {
    over_ = true;
    return Outcome::Passed;
  }
  drawSum();
  return Outcome::NextSum;
}

}  // namespace plumtoddle
