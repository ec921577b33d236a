#pragma once

#include "platform/color.h"
#include "platform/control.h"
#include "platform/picture.h"
#include "seam/font.h"

#include <string>

namespace platform {

// A line of text on a ground of its own. A label fits itself to its text: after a change
// of caption or font size its width and height are the text's, and a centred label keeps
// its centre while it does so.
class Label : public Control {
  public:
    explicit Label(Color fore = 0xFFFFFF, Color back = 0x000000, Align align = Align::left,
                   std::string family = DEFAULT_FONT_FAMILY, double points = DEFAULT_FONT_POINTS);

    const std::string& caption() const { return caption_; }
    double font_size() const { return points_; }
    void set_caption(const std::string& caption);
    void set_font_size(double points);
    void set_word_wrap(bool wrap) { word_wrap_ = wrap; }
    void set_fore_color(Color color);
    void set_alignment(Align align);

  protected:
    // The text box keeps its size whatever it holds.
    bool auto_size_ = true;
    void paint_self(Picture& target, const Rect& at, const Rect& clip) const override;
    void resized() override;

  private:
    void fit();
    void render() const;

    Color fore_;
    Color back_;
    Align align_;
    std::string caption_;
    std::string family_;
    double points_;
    bool word_wrap_ = false;
    mutable Picture text_;
    mutable bool stale_ = true;
};

// The arrow box: a label of fixed size.
class TextBox : public Label {
  public:
    TextBox(Color fore, Color back) : Label(fore, back, Align::center) { auto_size_ = false; }
};

} // namespace platform
