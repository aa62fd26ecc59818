// Textured nodes: sprites, labels and loading bars.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

class Texture;

class Sprite : public Node {
 public:
  // A sprite of the named asset picture (missing pictures give the cache's
  // placeholder). An empty name gives a sprite without texture and size 0.
  static std::unique_ptr<Sprite> create(const std::string& file = {});
  std::string_view kind() const override { return "sprite"; }

  // Both set the content size to the new texture's size.
  void setTexture(const std::string& file);
  void setTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  // The asset name of the texture shown (empty for none).
  const std::string& getTextureName() const;

  void setBlendAdditive(bool additive) { additive_ = additive; }
  void draw(DrawList& list, const AffineTransform& world) const override;

 protected:
  std::shared_ptr<Texture> texture_;
  bool additive_ = false;
};

class Label : public Node {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Center, Bottom };
  // A TrueType label; content size = rendered text size.
  static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize,
                                       HAlign h = HAlign::Center, VAlign v = VAlign::Top);
  std::string_view kind() const override { return "label"; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(Color3B c);
  Color3B getTextColor() const { return color_; }
  const std::string& getFontFile() const { return font_; }
  float getFontSize() const { return fontSize_; }
  void draw(DrawList& list, const AffineTransform& world) const override;

 private:
  void rerender();
  std::string text_, font_;
  float fontSize_ = 12;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Top;
  Color3B color_{255, 255, 255};
  std::shared_ptr<Texture> texture_;
};

// A picture drawn up to a percentage (0..100) of its width, from the left.
class LoadingBar : public Node {
 public:
  static std::unique_ptr<LoadingBar> create(const std::string& file, float percent = 0.0f);
  std::string_view kind() const override { return "loading_bar"; }
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  const std::string& getTextureName() const;
  void draw(DrawList& list, const AffineTransform& world) const override;

 private:
  std::shared_ptr<Texture> texture_;
  float percent_ = 0.0f;
};

}  // namespace engine
