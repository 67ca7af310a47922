#pragma once
// The undoable edits of a placard: its mesh resolution, its size, and the
// undistorted texture of a rectangle or oval. Pages and the main program
// build them directly and hand them to the command manager; each names its
// placard by element id and looks it up at every execution and undo.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <scenecore/SbVec2f.h>

#include <vector>

class KxPlacardAsset;

class KxPlacardCmd : public KxCmd {
public:
    void setAssetId(const KxElementId* elemId);

protected:
    KxPlacardCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId, unsigned int tipId);
    // A copy starts fresh: no placard named yet.
    KxPlacardCmd(const KxPlacardCmd& other);

    // Null when the document holds no placard of that id.
    KxPlacardAsset* findPlacard() const;
    void refreshProperties(KxPlacardAsset* placard) const;

private:
    KxElementId assetId;
};

#define KX_PLACARD_CMD_HEADER()                         \
public:                                                 \
    static const QbString& doGetType();                 \
    bool isOfType(const QbString& name) const override; \
    QbCmd* clone() const override;                      \
    Result doExecute() override;                        \
    Result doUnexecute() override;

// Sets the mesh either to columns × rows or to a requested facet count,
// which each placard turns into its own mesh.
class KxPlacardSetResCmd : public KxPlacardCmd {
    KX_PLACARD_CMD_HEADER()

public:
    KxPlacardSetResCmd(const QbString& name, KxMetaMgr* meta);
    KxPlacardSetResCmd(const KxPlacardSetResCmd& other);

    void setRes(int newColumns, int newRows);
    void setUserRequestedFacets(int newFacets);

private:
    int columns = -1, rows = -1, facets = -1;
    int oldColumns = -1, oldRows = -1, oldFacets = -1;
};

// Sets the placard's size in points.
class KxPlacardSetSizeCmd : public KxPlacardCmd {
    KX_PLACARD_CMD_HEADER()

public:
    KxPlacardSetSizeCmd(const QbString& name, KxMetaMgr* meta);
    KxPlacardSetSizeCmd(const KxPlacardSetSizeCmd& other);

    void setSize(float newWidth, float newHeight);

private:
    float width = 0, height = 0;
    float oldWidth = 0, oldHeight = 0;
};

// Refits the texture of a rectangle or oval to its current scale and makes
// its texture scale square.
class KxRectOvalSquareTexCoordsCmd : public KxPlacardCmd {
    KX_PLACARD_CMD_HEADER()

public:
    KxRectOvalSquareTexCoordsCmd(const QbString& name, KxMetaMgr* meta);
    KxRectOvalSquareTexCoordsCmd(const KxRectOvalSquareTexCoordsCmd& other);

private:
    std::vector<SbVec2f> savedTexCoords;
    SbVec2f oldTexScale{1, 1};
    SbVec2f oldTextureDim{1, 1};
};
