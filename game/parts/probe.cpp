/*
 * Makes a sprite that is never drawn unless shown later, and serves through its position and box;
 * the caller receives ownership.
 */
#include "game/parts/probe.h"

#include "game/parts/design_units.h"

namespace plumtoddle {

std::unique_ptr<engine::Sprite> hiddenProbe(double x, double y) {
  auto probe = engine::Sprite::create("Setting_Rate-Us.png");
  probe->setPosition(designPoint(x, y));
  probe->setScale(scaleX() * 0.5f, scaleY() * 0.5f);
  probe->setVisible(false);
  return probe;
}

}  // namespace plumtoddle
