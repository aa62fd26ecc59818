// The parental gate's question: sums written in words whose answers are
// tapped digit by digit on four number keys. A grown-up reads "seven plus
// eight" and taps 1 then 5; a child who cannot read can only guess. Each
// sum has a two-digit answer, so three sums take six taps, each a one in four
// guess: a random tapper gets through one attempt in 4096, and with the three
// attempts the gate allows before it locks, one time in about 1365.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace plumtoddle {

class GateChallenge {
 public:
  static constexpr int kSums = 3;
  static constexpr int kKeys = 4;
  enum class Outcome { Digit, NextSum, Passed, Wrong };

  // `draw` gives the random numbers (the game's generator).
  explicit GateChallenge(std::function<uint32_t()> draw);

  // The sum being asked: a + b, both 1..9, a + b >= 10.
  int a() const { return a_; }
  int b() const { return b_; }
  int answer() const { return a_ + b_; }
  int sumNumber() const { return sum_; }  // 1..kSums
  // The digits on the four keys, left to right: four different digits, the
  // answer's among them, in random places (drawn anew for every sum).
  const std::array<int, kKeys>& keys() const { return keys_; }
  // The digits tapped so far of the current answer.
  const std::string& entered() const { return entered_; }

  // A tap on key 0..3. A wrong digit ends the challenge (Wrong); the last
  // digit of a sum gives NextSum (a new sum is drawn) or, after the last
  // sum, Passed. Taps after the end are Wrong.
  Outcome tap(int key);

 private:
  void drawSum();
  uint32_t below(uint32_t n) { return draw_() % n; }

  std::function<uint32_t()> draw_;
  int a_ = 0, b_ = 0, sum_ = 0;
  std::array<int, kKeys> keys_{};
  std::string entered_;
  bool over_ = false;
};

}  // namespace plumtoddle
