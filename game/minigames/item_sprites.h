// How the mini-games lay out their items: window-scaled, tagged sprites,
// numbered picture names, and the placing of a shuffled order into slots.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"

namespace plumtoddle {

// A place on the 1024 x 768 design grid.
struct DesignSlot {
  double x;
  double y;
};

// A picture name from a printf-style pattern with one or two numbers
// ("Correct_Color_%d.png", "Makepair_pattern_%d_Blank_%d.png").
std::string numberedName(const char* pattern, int n);
std::string numberedName(const char* pattern, int a, int b);

// Adds a sprite of `file` to `parent`: window-scaled, tagged, at `zOrder`.
engine::Sprite* addItemSprite(engine::Node& parent, const std::string& file, int tag, int zOrder);

// Toys 1..count standing in boxes ("Count_toys_Toy_box.png", z-order 100)
// with the toy picture of `toyPattern` on top (z-order 500), both tagged
// with the toy number and all first at `start`.
void addBoxedToys(engine::Node& parent, int count, const char* toyPattern, DesignSlot start, engine::Sprite* boxes[],
                  engine::Sprite* toys[]);

// Puts item order[k] at slot k for every list position k (items indexed by
// item number).
void placeInSlots(engine::Sprite* const items[], const std::vector<int>& order, std::span<const DesignSlot> slots);

// The same for toys standing in boxes: box order[k] moves to slot k and its
// toy to the box's new position.
void placeBoxedInSlots(engine::Sprite* const boxes[], engine::Sprite* const toys[], const std::vector<int>& order,
                       std::span<const DesignSlot> slots);

}  // namespace plumtoddle
