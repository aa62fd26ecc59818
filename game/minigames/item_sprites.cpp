/*
 * Makes the mini-games' item sprites and spreads them over places given on the design grid. Items
 * are created first and then moved by a placing function that follows a shuffled order. Item
 * arrays count from 1, slots and order lists from 0.
 */
#include "game/minigames/item_sprites.h"

#include <cstdio>

#include "game/parts/design_units.h"

namespace plumtoddle {

std::string numberedName(const char* pattern, int n) {
  char buf[128];
  // A name longer than 127 characters would be cut short here.
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

std::string numberedName(const char* pattern, int a, int b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

engine::Sprite* addItemSprite(engine::Node& parent, const std::string& file, int tag, int zOrder) {
  return parent.addChild(windowScaledSprite(file, 0, 0), zOrder, tag);
}

void addBoxedToys(engine::Node& parent, int count, const char* toyPattern, DesignSlot start, engine::Sprite* boxes[],
                  engine::Sprite* toys[]) {
  for (int i = 1; i <= count; ++i) {
    boxes[i] = addItemSprite(parent, "Count_toys_Toy_box.png", i, 100);
    boxes[i]->setPosition(designPoint(start.x, start.y));
    toys[i] = addItemSprite(parent, numberedName(toyPattern, i), i, 500);
    toys[i]->setPosition(boxes[i]->getPosition());
  }
}

void placeInSlots(engine::Sprite* const items[], const std::vector<int>& order, std::span<const DesignSlot> slots) {
  // An order of 3, 1, 2 puts item 3 on slot 0 and item 1 on slot 1; items beyond the last slot
  // stay where they were.
  for (size_t k = 0; k < order.size() && k < slots.size(); ++k)
    items[order[k]]->setPosition(designPoint(slots[k].x, slots[k].y));
}

void placeBoxedInSlots(engine::Sprite* const boxes[], engine::Sprite* const toys[], const std::vector<int>& order,
                       std::span<const DesignSlot> slots) {
  for (size_t k = 0; k < order.size() && k < slots.size(); ++k) {
    const int t = order[k];
    boxes[t]->setPosition(designPoint(slots[k].x, slots[k].y));
    toys[t]->setPosition(boxes[t]->getPosition());
  }
}

}  // namespace plumtoddle
