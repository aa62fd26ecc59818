// Design units: every screen is laid out on the 1024 x 768 grid and scaled to
// the design size the director runs at.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace plumtoddle {

// Design-unit helpers: a point on the 1024 x 768 grid placed in the design
// size, and the scale factors. Products are taken in double and narrowed.
engine::Vec2 designPoint(double x, double y);
float scaleX();        // W / 1024
float scaleY();        // H / 768
float averageScale();  // (W / 1024 + H / 768) * 0.5
// The average scale times `factor`, taken in double precision and narrowed once.
float averageScaleTimes(double factor);
// Sets the window scale (W / 1024, H / 768) on a node.
void windowScale(engine::Node& node);
// A sprite of `file` at the design point (x, y), window-scaled.
std::unique_ptr<engine::Sprite> windowScaledSprite(const std::string& file, double x, double y);

}  // namespace plumtoddle
