#pragma once
// The base of the flat assets of the placard library (image, background
// image, oval, rectangle): a textured, optionally gradient-coloured mesh of
// one "Placard" PROTO instance. It keeps the size (the larger side is 72
// points, the rest is the scale transform's uniform scale), the mesh
// resolution, the pixel size and components of the image it read, the
// lit/unlit/gradient switch and the per-vertex colours; each subclass builds
// its own mesh in updateGeometry. The pages and commands of the library and
// the depth sorter of the authoring program use it.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxURLAsset.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoField.h>

class QbCallbackObj;

class KxPlacardAsset : public KxURLAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;

    // Ids of the "placard" module's messages.
    static constexpr unsigned long MSG_MISSING_PROTO = 24;
    static constexpr unsigned long MSG_CANNOT_READ_IMAGE = 2;
    static constexpr unsigned long MSG_CANNOT_OPEN_IMAGE = 47;

    explicit KxPlacardAsset(KxMetaMgr* meta);
    ~KxPlacardAsset() override;

    // Reads the "Placard" definition again (the old one is released).
    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }
    QbString getDllName() const override { return QbString("placard"); }

    // The generated mesh ("coord", "texCoord", "coordIndex", "color") goes
    // into an exported page but never into the project file.
    void preWrite(KxWriteKind kind) override;
    void postWrite(KxWriteKind kind) override;
    // Older files: "texCenter" had the other sign before version 22. The
    // image is read again, which rebuilds the mesh.
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    void replaceProto(ZvBaseGroup* parent, long fileVersion) override;
    // Hidden sets "choice" -1; shown recomputes it.
    void setVisibility(int visible) override;
    void updateCapabilities() override;
    void addCallbacks() override;
    void removeCallbacks() override;
    // Reads the image to learn its pixel size and components; an unreadable
    // file posts 47 (cannot open) or 2 of "placard" and changes nothing.
    int setUrl(QbString url, KxMetaMgr* meta) override;

    // The facet rule of the grid: columns follow the aspect, at least one
    // column and one row.
    virtual void setUserRequestedFacets(int facets);
    // The count asked for, or columns x rows when the mesh size was set directly.
    virtual int getUserRequestedFacets() const;
    virtual void updateGeometry() = 0;

    // Size in points as the page shows it: "width"/"height" times the scale.
    float getWidth() const;
    float getHeight() const;
    // The larger side becomes 72 and the scale carries the rest.
    void setSize(float width, float height);

    void getMeshSize(int& columns, int& rows) const;
    // Changes nothing when both equal the current values; otherwise the
    // facet count asked for is forgotten (-1).
    void setMeshSize(int columns, int rows);
    // Raises each value that is below the given one.
    void setMinimumMeshSize(int columns, int rows);

    unsigned long getTexWidth() const { return texWidth; }
    unsigned long getTexHeight() const { return texHeight; }

    // "choice" from "lit" and "gradientDirection"; a hidden placard stays hidden.
    void updateChoice();

    static void appearanceChangedCB(QbCallbackObj* caller, void* userData, void* callData);

protected:
    // The mesh of the grid placards: columns x rows cells around the origin
    // with the texture fitted to the asset's world scale; `fitTexScale` also
    // sets "texScale" from the fit (the image placard).
    void buildGridMesh(bool fitTexScale);
    // Files before version 24 kept "texScale" relative to the extent of the
    // texture coordinates; an empty extent leaves it as it is.
    void repairTexScale(long fileVersion);
    // One colour per vertex from "gradientDirection".
    void computeVertexColors();
    // The mesh size the geometry is built with: a stored or asked-for value
    // outside what the mesh can be made of is brought back into range.
    virtual void limitMeshSize(int& first, int& second) const;
    // The scale (x, y) of the asset's placement in the world.
    SbVec2f worldScale() const;
    // Half extents of the unit-normalised placard: the longer side is 1.
    SbVec2f normalisedHalfExtents() const;

    template <class Field>
    Field* placardField(const char* fieldName) const;
    int intValue(const char* fieldName) const;
    float floatValue(const char* fieldName) const;

private:
    void markGeneratedDefault(bool isDefault);
    void negateTexCenter();
    // The dragger around the asset follows a new size.
    void updateDragger();

    unsigned long texWidth = 0;
    unsigned long texHeight = 0;
    // Set while reading, when replaceProto runs inside reconnect.
    bool reconnecting = false;
};

// The property of that name when it is a field of that type, else null.
template <class Field>
Field* KxPlacardAsset::placardField(const char* fieldName) const {
    SoField* field = getPropertyTable().getField(QbString(fieldName));
    return field != nullptr && field->isOfType(Field::getClassTypeId()) ? static_cast<Field*>(field)
                                                                        : nullptr;
}
