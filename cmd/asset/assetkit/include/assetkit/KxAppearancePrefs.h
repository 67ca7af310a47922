#pragma once
// The appearance inspector's bookkeeping for one element (page, palette,
// palette item, old URL), kept with the element's generic data under
// "Appearance" and written into the project file with it.

#include <basics/QbString.h>
#include <framework/KxGenericDataContainer.h>

class KxAppearance;
class KxElement;
class KxSelectableElement;

class KxAppearancePrefs : public KxGenericDataContainer {
public:
    // Attaches itself to the element, replacing any earlier record there.
    explicit KxAppearancePrefs(KxSelectableElement* element);
    ~KxAppearancePrefs() override;

    void destroyMe() override {}
    // " item `page` `palette` `oldUrl`"; a backquote or backslash inside a
    // field is written with a backslash before it.
    void write(QbString& out) override;
    bool read(QbString& text, int fileVersion) override;
    QbString getTypeName() const override { return QbString("Appearance"); }
    // Takes over the other record's four fields; null does nothing.
    void copy(const KxAppearancePrefs* other);

    static constexpr int kFirstFileVersion = 25;

protected:
    friend class KxAppearance;
    const QbString& getPageName() const { return pageName; }
    const QbString& getPaletteName() const { return paletteName; }
    int getPaletteItem() const { return paletteItem; }
    const QbString& getOldUrl() const { return oldUrl; }
    void setPageName(const QbString& value) { pageName = value; }
    void setPaletteName(const QbString& value) { paletteName = value; }
    void setPaletteItem(int value) { paletteItem = value; }
    void setOldUrl(const QbString& value) { oldUrl = value; }

private:
    QbString pageName;
    QbString paletteName;
    int paletteItem = -1;
    QbString oldUrl;
};

KxGenericDataContainer* createAppearancePrefsContainer(KxElement* element);
// The start-up task "FuncregisterAppearancePrefsContainer".
void registerAppearancePrefsContainer();
