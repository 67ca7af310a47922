/*
 * Builds a placard file page from its own template and controls.
 */
#include <placard/KxBGImagePropPage.h>

KxBGImagePropPage::KxBGImagePropPage(QbString module)
    : KxPlacardFilePage(module, templateId, {kBrowseButton, kImageName, kSizeLabel, kCopyCheck}) {}
