#pragma once
// The property page of a background image: its file, copy-or-link choice
// and the label describing the image.

#include <placard/KxPlacardFilePage.h>

class KxBGImagePropPage : public KxPlacardFilePage {
public:
    static constexpr unsigned int templateId = 281;
    static constexpr plat::ui::ControlId kBrowseButton = 602;
    static constexpr plat::ui::ControlId kImageName = 600;
    static constexpr plat::ui::ControlId kSizeLabel = 619;
    static constexpr plat::ui::ControlId kCopyCheck = 610;

    explicit KxBGImagePropPage(QbString module);
};
