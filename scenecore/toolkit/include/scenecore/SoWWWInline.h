#pragma once
// Stands for scene data that the hosting application fetches from a URL:
// until the data arrives it can show a wire box of a given size, then it
// traverses the data. Files cannot name it; code creates it, and a host
// installs the fetch callback.

#include <scenecore/SbColor.h>
#include <scenecore/SbString.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoSubNode.h>

class SoGroup;
class SoWWWInline;

using SoWWWInlineFetchURLCB = void(const SbString& url, void* userData, SoWWWInline* node);

class SoWWWInline : public SoNode {
    SO_NODE_HEADER(SoWWWInline)

public:
    // When the box stands in for the data.
    enum BboxVisibility { NEVER = 0, UNTIL_LOADED = 1, ALWAYS = 2 };

    SoSFString name;
    SoSFVec3f bboxCenter;
    SoSFVec3f bboxSize;
    // Shown instead of the data when no host fetches it.
    SoSFNode alternateRep;

    SoWWWInline();
    static void initClass();

    // The host's fetcher, for every inline.
    static void setFetchURLCallBack(SoWWWInlineFetchURLCB* function, void* userData);
    static void setBoundingBoxVisibility(BboxVisibility visibility) { bboxVisibility = visibility; }
    static BboxVisibility getBoundingBoxVisibility() { return bboxVisibility; }
    static void setBoundingBoxColor(const SbColor& color) { bboxColor = color; }
    static const SbColor& getBoundingBoxColor() { return bboxColor; }

    void setFullURLName(const SbString& url) { fullURLName_ = url; }
    // The full URL when one was set, else the name field.
    const SbString& getFullURLName();

    // Asks the host once; nothing without a fetch callback.
    void requestURLData();
    SbBool isURLDataRequested() const { return requested_; }
    SbBool isURLDataHere() const { return dataHere_; }
    void cancelURLDataRequest();
    // Installs the fetched data (null changes nothing), replacing earlier data.
    void setChildData(SoNode* urlData);
    SoNode* getChildData() const;
    // A new group (not referenced) of copies of the data, or null.
    SoGroup* copyChildren() const;

    SoChildList* getChildren() const override { return kids_; }
    void doAction(SoAction* action) override;
    // The first render asks for the data and draws the box meanwhile.
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~SoWWWInline() override;

    // Without a fetching host, the alternate representation becomes the data.
    bool readInstance(SoInput* in, unsigned short flags) override;
    // The data, or the box while there is none.
    virtual void doActionOnKidsOrBox(SoAction* action);
    // Makes or resizes the wire box, the first kid.
    virtual void addBoundingBoxChild(const SbVec3f& center, const SbVec3f& size);

private:
    void requestChildrenFromURL();
    SoChildList* kids();
    // Traverses the data kids, up to the last one on the path.
    void traverseData(SoAction* action);

    static inline BboxVisibility bboxVisibility = UNTIL_LOADED;
    static inline SbColor bboxColor{0.8f, 0.8f, 0.8f};
    static inline SoWWWInlineFetchURLCB* fetchCB = nullptr;
    static inline void* fetchData = nullptr;

    SoChildList* kids_ = nullptr;
    SbBool requested_ = FALSE;
    SbBool dataHere_ = FALSE;
    SbString fullURLName_;
};
