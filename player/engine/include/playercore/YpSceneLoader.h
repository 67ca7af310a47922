#pragma once
// What a node being instantiated needs of the loader that instantiates a
// world: it counts the sub-loads (EXTERNPROTO definitions, Scripts) that the
// world still waits for.

#include <memory>
#include <mutex>

class YpSceneLoader {
public:
    // What a sub-load keeps of its loader. A world closed while a sub-load
    // still runs deletes the loader first; the link then reaches nothing.
    class Link {
    public:
        explicit Link(YpSceneLoader* loader) : loader_(loader) {}
        // The sub-load ended: tells the loader if it still lives.
        void subLoadDone();
        // The loader, null once it is gone. Manager thread, where loaders
        // are deleted.
        YpSceneLoader* get();

    private:
        friend class YpSceneLoader;
        std::mutex mutex_;
        YpSceneLoader* loader_;
    };

    YpSceneLoader() : link_(std::make_shared<Link>(this)) {}
    virtual ~YpSceneLoader();
    YpSceneLoader(const YpSceneLoader&) = delete;
    YpSceneLoader& operator=(const YpSceneLoader&) = delete;
    // One more sub-load to wait for.
    virtual void addSubLoad() = 0;
    // A sub-load ended.
    virtual void subLoadDone() = 0;
    // What a sub-load holds instead of the loader itself.
    const std::shared_ptr<Link>& getLink() const { return link_; }

protected:
    // First thing in a loader's destructor: sub-loads ending from now on
    // (also the nodes its parse still holds) no longer reach it.
    void detachSubLoads();

private:
    std::shared_ptr<Link> link_;
};
