#pragma once
// The detail a node kit attaches to a picked point: which kit was picked,
// which of its parts lay on the pick path, and that part's name.

#include <scenecore/SbName.h>
#include <scenecore/SoDetail.h>

class SoBaseKit;
class SoNode;

class SoNodeKitDetail : public SoDetail {
    SO_DETAIL_HEADER(SoNodeKitDetail)

    SoNodeKitDetail() = default;
    // Holds its own references to kit and part.
    SoNodeKitDetail(const SoNodeKitDetail& other);
    SoNodeKitDetail& operator=(const SoNodeKitDetail&) = delete;
    ~SoNodeKitDetail() override;

    SoBaseKit* getNodeKit() const { return myNodeKit; }
    SoNode* getPart() const { return myPart; }
    const SbName& getPartName() const { return myPartName; }

    void setNodeKit(SoBaseKit* kit);
    void setPart(SoNode* part);
    void setPartName(const SbName& name) { myPartName = name; }

private:
    SoBaseKit* myNodeKit = nullptr;
    SoNode* myPart = nullptr;
    SbName myPartName;
};
