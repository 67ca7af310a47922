/*
 * Tests the custom material page by showing an appearance, operating a control and examining the
 * change record that the page sends to its owner. The fixture collects the records, and
 * lastChange() expects exactly one and then clears the list, so a test has to consume the result
 * of one edit before making the next. Mixed fields imitate a selection whose elements differ. The
 * closing tests swap in an owner that applies the records to an element, to cover undo, and a
 * document that counts focus requests.
 */
#include <assetkit/KxAIColorPopup.h>
#include <assetkit/KxAICustomMaterialDialog.h>
#include <assetkit/KxAITexturePopup.h>
#include <assetkit/KxColorSwatchlet.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <imageload/YpImage.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "AppearanceUiFixture.h"

namespace {

namespace plui = plat::ui;
using A = KxAppearance;
using CM = KxAICustomMaterialDialog;

// Stores a copy of the record in the vector passed as callback data, so it can be examined after
// the edit returns.
void keepChange(void* data, const KxAppearance& change) {
    static_cast<std::vector<KxAppearance>*>(data)->push_back(change);
}

// Creates the page once the toolkit is running and destroys it before the base class stops the
// toolkit. Tests can reach the record list directly when they expect nothing to be sent.
class KxAICustomMaterialDialogTest : public AppearanceUiFixture {
protected:
    void SetUp() override {
        AppearanceUiFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone, so the failure has
        // to be checked here before a dialog is built on a toolkit that did not start.
        if (HasFatalFailure()) return;
        dialog = std::make_unique<CM>();
        dialog->setChangedCallback(&keepChange, &sent);
        ASSERT_TRUE(dialog->Create(CM::templateId, nullptr));
    }
    void TearDown() override {
        dialog.reset();
        AppearanceUiFixture::TearDown();
    }

    // Shows `a` the way the inspector window does.
    int show(const A& a, KxMetaMgr* mgr = nullptr) {
        // setAppearance() takes the new values and updateData(false) then loads them into the
        // controls. The result is 0 for an appearance with nothing set and 1 for an ordinary
        // material.
        const int any = dialog->setAppearance(mgr, a);
        EXPECT_TRUE(dialog->updateData(false));
        return any;
    }
    // A lit, plain red material with its basic fields known. Shininess 0.2 and transparency 0.5
    // appear as 20 and 50 on the page.
    static A material() {
        A a;
        a.setDiffuseColor(SbColor(1, 0, 0));
        a.setSpecularColor(SbColor(1, 1, 1));
        a.setEmissiveColor(SbColor(0, 0, 0));
        a.setShininess(0.2f);
        a.setTransparency(0.5f);
        a.setLit(1);
        return a;
    }
    // The one change record sent since the last call: only `field` set,
    // for the custom page.
    A lastChange(uint32_t field) {
        // The flags are compared for equality, so a record that carries an extra field fails as
        // well as one that lacks the expected field. Several flags may be joined when one edit
        // sets them together. With nothing sent, an empty appearance is returned so that the
        // caller can continue after the failure.
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return A();
        A change = sent.back();
        sent.clear();
        EXPECT_EQ(change.getValidFlags(), field);
        EXPECT_EQ(change.getPage(), A::CUSTOM_PAGE);
        EXPECT_EQ(change.getOldUrl(), QbString(""));
        return change;
    }
    plui::CheckBox& box(plui::ControlId id) { return dialog->control<plui::CheckBox>(id); }
    bool enabled(plui::ControlId id) { return dialog->control<plui::Window>(id).enabled(); }

    std::unique_ptr<CM> dialog;
    std::vector<A> sent;
};

TEST_F(KxAICustomMaterialDialogTest, ShininessAndTransparencyAsPercentages) {
    show(material());
    EXPECT_EQ(text(*dialog, CM::kShinEdit), "20");
    EXPECT_EQ(slider(*dialog, CM::kShinSlider), 20);
    EXPECT_EQ(text(*dialog, CM::kTransEdit), "50");

    // Typing 0 stores the lowest shininess, 0.01, and shows it as 1.
    enter(*dialog, CM::kShinEdit, "0");
    // Checked in the record and in the dialog's own appearance: the two have to hold the same
    // clamped value, or the next edit would be compared with a stale one.
    EXPECT_FLOAT_EQ(lastChange(A::ShininessSet).getShininess(), 0.01f);
    EXPECT_FLOAT_EQ(dialog->getAppearance().getShininess(), 0.01f);
    EXPECT_EQ(text(*dialog, CM::kShinEdit), "1");
    EXPECT_EQ(slider(*dialog, CM::kShinSlider), 1);

    harness.slide(*dialog, CM::kTransSlider, 100);
    EXPECT_FLOAT_EQ(lastChange(A::TransparencySet).getTransparency(), 1.0f);
    // A step past 100 % clamps to what it already is: nothing is sent.
    harness.spin(*dialog, CM::kTransSpin, 1);
    EXPECT_TRUE(sent.empty());
    // 1 percent is 0.01, which the page already holds since the 0 was clamped, so there is no
    // change to report.
    enter(*dialog, CM::kShinEdit, "1");
    EXPECT_TRUE(sent.empty());
    harness.spin(*dialog, CM::kShinSpin, 1);
    EXPECT_FLOAT_EQ(lastChange(A::ShininessSet).getShininess(), 0.02f);
}

TEST_F(KxAICustomMaterialDialogTest, MixedShininessShowsTheDefaultAndAnySlideIsSent) {
    // Mixed shininess has no single value to compare with. The slider rests at 1, yet sliding it
    // to 1 must still send 0.01, as that is how a user gives all the elements the same value.
    show(mixed(material(), A::ShininessSet));
    EXPECT_EQ(slider(*dialog, CM::kShinSlider), 1);
    EXPECT_EQ(text(*dialog, CM::kShinEdit), "");
    harness.slide(*dialog, CM::kShinSlider, 1);
    EXPECT_FLOAT_EQ(lastChange(A::ShininessSet).getShininess(), 0.01f);
}

TEST_F(KxAICustomMaterialDialogTest, GradientListAndTheNoneChoice) {
    A a = material();
    a.addGradientSupported(A::HorizontalGradient);
    a.addGradientSupported(A::RadialGradient);
    a.setGradientType(A::RadialGradient);
    a.setGradientBLColor(SbColor(0, 0, 1));
    show(a);
    auto& combo = dialog->control<plui::ComboBox>(CM::kGradientCombo);
    // Two supported types plus the "None" entry make three; Radial was added last and sits at
    // index 2.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "None");
    EXPECT_EQ(combo.itemText(2), "Radial");
    EXPECT_EQ(combo.current(), 2);
    EXPECT_EQ(dialog->control<plui::Window>(CM::kColorLabel).text(), "Inside, out:");
    EXPECT_TRUE(dialog->control<plui::Window>(CM::kColor2Button).visible());

    // The same type again sends nothing; "None" sends type 0 with type 4
    // among the supported ones.
    harness.select(*dialog, CM::kGradientCombo, 2);
    EXPECT_TRUE(sent.empty());
    harness.select(*dialog, CM::kGradientCombo, 0);
    const A change = lastChange(A::GradientSet);
    EXPECT_EQ(change.getGradientType(), A::NoGradient);
    EXPECT_TRUE(change.isGradientSupported(A::LinearGradient));
    EXPECT_EQ(dialog->getAppearance().getGradientType(), A::NoGradient);

    // Loads the page again from its own appearance, now without a gradient, so that the second
    // colour button goes and the label falls back to the plain one.
    show(dialog->getAppearance());
    EXPECT_FALSE(dialog->control<plui::Window>(CM::kColor2Button).visible());
    EXPECT_EQ(dialog->control<plui::Window>(CM::kColorLabel).text(), "Color:");
}

TEST_F(KxAICustomMaterialDialogTest, ColourEditsGoToTheFieldTheGradientChooses) {
    A a = material();
    show(a);
    // The hooks are called directly, with the dialog as their data, in place of an edit in the
    // colour inspectors. Without a gradient the first colour is the diffuse colour.
    CM::color1InspChangedCB(dialog.get(), SbColor(0, 1, 0));
    EXPECT_TRUE(lastChange(A::DiffuseColorSet).getDiffuseColor() == SbColor(0, 1, 0));
    CM::highlightsInspChangedCB(dialog.get(), SbColor(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(lastChange(A::SpecularColorSet).getSpecularColor() == SbColor(0.5f, 0.5f, 0.5f));
    CM::shadowsInspChangedCB(dialog.get(), SbColor(0.2f, 0, 0));
    EXPECT_TRUE(lastChange(A::EmissiveColorSet).getEmissiveColor() == SbColor(0.2f, 0, 0));

    a.addGradientSupported(A::VerticalGradient);
    a.setGradientType(A::VerticalGradient);
    show(a);
    // With a gradient active the same first hook writes a gradient colour instead. The first hook
    // has to fill the BL colour and the second the TR colour, both under the one GradientSet flag.
    for (auto* hook : {&CM::color1InspChangedCB, &CM::color2InspChangedCB}) {
        hook(dialog.get(), SbColor(1, 1, 0));
        const A change = lastChange(A::GradientSet);
        EXPECT_TRUE(change.isGradientSupported(A::LinearGradient));
        const bool first = hook == &CM::color1InspChangedCB;
        EXPECT_TRUE((first ? change.getGradientBLColor() : change.getGradientTRColor()) ==
                    SbColor(1, 1, 0));
    }
    // The gradient's colours leave the diffuse colour alone.
    EXPECT_TRUE(dialog->getAppearance().getDiffuseColor() == SbColor(1, 0, 0));
    // A hook without its dialog does nothing.
    CM::color1InspChangedCB(nullptr, SbColor(1, 1, 1));
    EXPECT_TRUE(sent.empty());
}

TEST_F(KxAICustomMaterialDialogTest, SwatchesShowTheColoursOrTheirMixedLook) {
    // Swatches and inspectors share their numbering: 0 is the first colour and 2 the highlight.
    KxColorSwatchlet* diffuse = dialog->colorSwatchlet(0);
    KxColorSwatchlet* highlight = dialog->colorSwatchlet(2);
    ASSERT_NE(diffuse, nullptr);
    ASSERT_NE(highlight, nullptr);
    A a = mixed(material(), A::SpecularColorSet);
    // Despite how the name may read, this takes the diffuse colour out of what can be changed. Its
    // swatch becomes read-only and its button is disabled, while the mixed highlight remains
    // editable.
    a.restrictChangeable(A::DiffuseColorSet);
    show(a);
    EXPECT_TRUE(diffuse->getValue() == SbColor(1, 0, 0));
    EXPECT_FALSE(diffuse->isTrivalue());
    EXPECT_EQ(diffuse->isReadonly(), 1);
    EXPECT_FALSE(enabled(CM::kColor1Button));
    EXPECT_TRUE(highlight->isTrivalue());
    EXPECT_TRUE(enabled(CM::kHighlightButton));

    // The buttons open their colour inspectors, given the colour (black
    // when mixed); hiding the page hides them.
    KxAIColorInspector* specular = dialog->colorInspector(2);
    ASSERT_NE(specular, nullptr);
    EXPECT_TRUE(specular->getValue() == SbColor(0, 0, 0));
    EXPECT_TRUE(dialog->colorInspector(0)->getValue() == SbColor(1, 0, 0));
    harness.click(*dialog, CM::kHighlightButton);
    EXPECT_TRUE(specular->visible());
    dialog->OnHide();
    EXPECT_FALSE(specular->visible());
}

TEST_F(KxAICustomMaterialDialogTest, StatusLineAndAnEmptyAppearance) {
    // An appearance with nothing set disables the whole page, and the status line says why.
    EXPECT_EQ(show(A()), 0);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(dialog->getStatus(), QbString("Nothing selected"));

    EXPECT_EQ(show(material()), 1);
    EXPECT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->getStatus(), QbString("Lit. Solid color"));
    // Asked before the controls load, the text is composed alone.
    A unlit = material();
    unlit.setLit(0);
    // No updateData() here, so the controls still show the lit material; the status has to come
    // from the new appearance, not from them.
    dialog->setAppearance(nullptr, unlit);
    EXPECT_EQ(dialog->getStatus(), QbString("Not lit. Solid color"));
    // With the lit flag mixed only the colour part stays.
    dialog->setAppearance(nullptr, mixed(material(), A::LitSet));
    EXPECT_EQ(dialog->getStatus(), QbString("Solid color"));
    show(mixed(material(), A::LitSet));
    // Check state 2 is the third, undecided state of the box.
    EXPECT_EQ(box(CM::kLitCheck).check(), 2);

    // The first click leaves the mixed state for unlit and the second turns lighting on, one
    // record each.
    harness.click(*dialog, CM::kLitCheck);
    EXPECT_EQ(lastChange(A::LitSet).isLit(), 0);
    harness.click(*dialog, CM::kLitCheck);
    EXPECT_EQ(lastChange(A::LitSet).isLit(), 1);
}

TEST_F(KxAICustomMaterialDialogTest, TextureTransformEditsComeThroughTheInspector) {
    A a = material();
    a.setTexScale(SbVec2f(2, 2));
    a.setTexRotation(0);
    a.setTexTranslation(SbVec2f(0, 0));
    a.setUrl(SbString("file:///textures/wood.png"));
    show(a);
    EXPECT_TRUE(enabled(CM::kTextureInspButton));
    EXPECT_EQ(box(CM::kTextureCheck).check(), 1);
    // Showing the page also passes the appearance on to the texture inspector, before that window
    // is opened.
    EXPECT_FLOAT_EQ(dialog->textureInspector().getValue().getTexScale()[0], 2.0f);

    harness.click(*dialog, CM::kTextureInspButton);
    KxAITextureInspector& inspector = dialog->textureInspector();
    ASSERT_TRUE(inspector.visible());
    // The slider works in degrees and the record in radians: 90 becomes pi / 2, about 1.5707964.
    harness.slide(inspector, KxAITextureInspector::kRotateSlider, 90);
    EXPECT_FLOAT_EQ(lastChange(A::TexRotationSet).getTexRotation(), 1.5707964f);
    EXPECT_FLOAT_EQ(dialog->getAppearance().getTexRotation(), 1.5707964f);
    dialog->OnHide();
    EXPECT_FALSE(inspector.visible());

    // Unticking the texture sends the empty url.
    harness.click(*dialog, CM::kTextureCheck);
    // The record still has UrlSet. An empty url with its flag set means "remove the texture",
    // whereas a missing flag would mean "leave it as it is".
    const A removed = lastChange(A::UrlSet);
    EXPECT_STREQ(removed.getUrl().getString(), "");
}

TEST_F(KxAICustomMaterialDialogTest, DifferingTexturesShowMixedAndCanBeRemoved) {
    A a = material();
    a.setUrl(SbString("file:///textures/wood.png"));
    show(mixed(a, A::UrlSet));
    EXPECT_EQ(box(CM::kTextureCheck).check(), 2);
    // Differing urls leave the file field blank. Browsing stays possible because it gives all the
    // elements one image.
    EXPECT_EQ(text(*dialog, CM::kTextureFileEdit), "");
    EXPECT_TRUE(enabled(CM::kTexBrowseButton));
    EXPECT_FALSE(enabled(CM::kTextureInspButton));
    EXPECT_EQ(dialog->getStatus(), QbString("Lit. Solid color"));
    harness.click(*dialog, CM::kTextureCheck);
    EXPECT_STREQ(lastChange(A::UrlSet).getUrl().getString(), "");
    // From the mixed state the click removes the textures; it must not open the file chooser, as
    // ticking an empty box does.
    EXPECT_TRUE(harness.files().requests().empty());
}

TEST_F(KxAICustomMaterialDialogTest, TickingTheTextureImportsAnImageFromTheImportFolder) {
    KxAppDefaultMgr defaults(&meta);
    const std::filesystem::path media = std::filesystem::path(scratch.path()) / "Media";
    std::filesystem::create_directories(media);
    // The chooser is expected to start in this folder, so it is stored before the page asks for
    // it.
    defaults.setValue(QbString("Import Image Directory"), QbString(media.string().c_str()));
    A a = material();
    // Url and copy choice are set to known values: an empty url makes the box plainly unticked,
    // not mixed.
    a.setUrl(SbString(""));
    a.setUrlCopy(0);
    show(a, &meta);
    EXPECT_EQ(box(CM::kTextureCheck).check(), 0);
    EXPECT_FALSE(enabled(CM::kTexBrowseButton));

    // Cancelled: the box stays unticked and the controls off.
    const auto cwd = std::filesystem::current_path();
    // The answer has to be queued before the click, because the chooser opens and returns while
    // the click is handled.
    harness.files().answer({plui::IDCANCEL, "", {}});
    harness.click(*dialog, CM::kTextureCheck);
    ASSERT_EQ(harness.files().requests().size(), 1u);
    EXPECT_EQ(harness.files().requests()[0].initialFolder, media.string());
    EXPECT_TRUE(sent.empty());
    // The click ticks the box before the chooser opens, so cancelling has to put it back as well
    // as send nothing.
    EXPECT_EQ(box(CM::kTextureCheck).check(), 0);
    EXPECT_FALSE(enabled(CM::kTextureFileEdit));

    // Chosen: the url in its own letter case and the copy choice are sent,
    // the folder is remembered and the process stays where it was.
    const std::filesystem::path other = std::filesystem::path(scratch.path()) / "Other";
    harness.files().answer({plui::IDOK, other.string(), {"Wood.PNG"}});
    harness.click(*dialog, CM::kTextureCheck);
    // One edit, two fields: the url and the copy choice travel in a single record, so that
    // applying it cannot separate them.
    const A chosen = lastChange(A::UrlSet | A::UrlCopySet);
    // Searching for the end of the path keeps the test independent of how the url spells the
    // scratch folder, while the capitals in the name show that its case was kept.
    EXPECT_NE(std::string(chosen.getUrl().getString()).find("Other/Wood.PNG"), std::string::npos);
    EXPECT_EQ(kxUtf8(defaults.getValue(QbString("Import Image Directory"))), other.string());
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    harness.files().verify();
}

TEST_F(KxAICustomMaterialDialogTest, StatusLineDescribesTheTextureImage) {
    const std::filesystem::path file = std::filesystem::path(scratch.path()) / "Wide.png";
    // Four bytes per pixel, 256 x 128 x 4 = 131072 in all. The fill of 0x80 reaches the alpha
    // bytes too, which is why the image is described as having a mask.
    std::vector<unsigned char> pixels(256 * 128 * 4, 0x80);
    YpImage image(YpRenderBottomUp, pixels.data(), 256, 128, YpRGBA, 1);
    ASSERT_EQ(image.writeImage(file.string()), YpSuccess);
    KxFakeDownloadMeter meter;
    KxFileMgr files(&meta);
    files.setDownloadMeter(&meter);
    A a = material();
    ASSERT_TRUE(a.setUrlFile(SbString(file.string().c_str())));

    // Without a document only the name and the unreadable note can be told.
    dialog->setAppearance(nullptr, a);
    EXPECT_EQ(dialog->getStatus(), QbString("Lit. Texture: Wide.png, image not readable"));
    // The document makes the image readable, so its dimensions appear, but it holds no reference
    // to the file yet and the line has no size, time or use count.
    dialog->setAppearance(&meta, a);
    EXPECT_EQ(dialog->getStatus(),
              QbString("Lit. Texture: Wide.png, 256 x 128 pixels, Color with mask"));
    // Referenced twice to obtain "used 2 times". The figures are picked up by the setAppearance()
    // call that follows, not by the references themselves.
    files.ref(file.string());
    files.ref(file.string());
    dialog->setAppearance(&meta, a);
    EXPECT_EQ(dialog->getStatus(), QbString("Lit. Texture: Wide.png, 12 KB, 4 s, 256 x 128 "
                                            "pixels, Color with mask, used 2 times in this "
                                            "document"));
    // Gives back the two references taken above.
    files.unref(file.string());
    files.unref(file.string());
}

TEST_F(KxAICustomMaterialDialogTest, ChoosingTheSameImageAgainSendsNothing) {
    const std::filesystem::path file = std::filesystem::path(scratch.path()) / "Wood.png";
    A a = material();
    ASSERT_TRUE(a.setUrlFile(SbString(file.string().c_str())));
    // A file outside the document's folders is copied when publishing.
    a.setUrlCopy(1);
    show(a, &meta);
    EXPECT_EQ(text(*dialog, CM::kTextureFileEdit), file.string());
    ASSERT_TRUE(enabled(CM::kTexBrowseButton));
    // Folder and name join to the path already shown, so the choice yields the same url and copy
    // setting and no record is sent.
    harness.files().answer({plui::IDOK, file.parent_path().string(), {"Wood.png"}});
    harness.click(*dialog, CM::kTexBrowseButton);
    EXPECT_EQ(harness.files().requests().at(0).initialName, file.string());
    EXPECT_TRUE(sent.empty());
    // Another letter case names another file here.
    harness.files().answer({plui::IDOK, file.parent_path().string(), {"wood.png"}});
    harness.click(*dialog, CM::kTexBrowseButton);
    // The earlier choice added nothing to the list, so this one record comes from the different
    // spelling alone.
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace

namespace {

// The owner of the page: applies each change record to the element as the
// inspector window does.
struct ApplyingOwner {
    KxMetaMgr* meta;
    KxSelectableElement* element;
    int applied = 0;
    static void changed(void* data, const KxAppearance& change) {
        auto* self = static_cast<ApplyingOwner*>(data);
        change.applyAppearance(self->meta, self->element, false, false);
        ++self->applied;
    }
};

// Counts requests to give the keyboard to the viewer, and otherwise behaves as the ordinary test
// document.
class FocusCountingDoc : public KxTestDocServices {
public:
    void focusViewer() override { ++focused; }
    int focused = 0;
};

TEST_F(KxAICustomMaterialDialogTest, EachEditIsOneUndoableStepOnTheElement) {
    SoSFFloat shininess;
    SoSFColor diffuse;
    shininess.setValue(0.2f);
    diffuse.setValue(SbColor(1, 0, 0));
    KxTestLeaf* box = leaf();
    // Registering two fields under these names gives the leaf a shininess and a diffuse colour
    // that appearances can read and write; the test then watches the fields directly.
    box->getPropertyTable().addEntry(QbString("shininess"), &shininess);
    box->getPropertyTable().addEntry(QbString("diffuseColor"), &diffuse);
    A look;
    // A result above zero means that something was read from the element. The cast selects the
    // overload that takes a const element.
    ASSERT_GT(look.setAppearance(static_cast<const KxSelectableElement*>(box)), 0);
    // What the inspector offers follows the element's lighting and texture.
    look.updateCapabilities();
    ApplyingOwner owner{&meta, box};
    dialog->setChangedCallback(&ApplyingOwner::changed, &owner);
    show(look, &meta);

    // Taken as a baseline, so commands that ran during the setup do not count.
    const uint32_t before = cmds.getNumExecuted();
    enter(*dialog, CM::kShinEdit, "50");
    EXPECT_FLOAT_EQ(shininess.getValue(), 0.5f);
    CM::color1InspChangedCB(dialog.get(), SbColor(0, 0, 1));
    EXPECT_TRUE(diffuse.getValue() == SbColor(0, 0, 1));
    EXPECT_EQ(owner.applied, 2);
    // Two edits, two commands: merging them would make a single undo revert both.
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    // Undo runs newest first. The first one restores red and leaves the shininess at 0.5; the
    // second brings back 0.2.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(diffuse.getValue() == SbColor(1, 0, 0));
    EXPECT_FLOAT_EQ(shininess.getValue(), 0.5f);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(shininess.getValue(), 0.2f);
}

TEST_F(KxAICustomMaterialDialogTest, ReturnHandsTheKeyboardBackToTheViewer) {
    FocusCountingDoc focusDoc;
    // A manager of its own, so that the page's focus request reaches the counting document instead
    // of the fixture's.
    KxMetaMgr focusMeta{&focusDoc};
    show(material(), &focusMeta);
    enter(*dialog, CM::kTransEdit, "25");
    EXPECT_FLOAT_EQ(lastChange(A::TransparencySet).getTransparency(), 0.25f);
    EXPECT_EQ(focusDoc.focused, 1);
    // A cursor key is still part of editing the field, so the keyboard has to stay there and the
    // count remains 1.
    harness.key(*dialog, CM::kTransEdit, plui::Key::Left);
    EXPECT_EQ(focusDoc.focused, 1);
}

}  // namespace
