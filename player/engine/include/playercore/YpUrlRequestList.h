#pragma once
// The scene manager's outstanding load-URL requests: each becomes a
// transaction at level 9 that calls the owner's handler when it runs.
// Destroying the list aborts the requests that have not run.

#include <playercore/YpResult.h>

#include <mutex>
#include <string>
#include <vector>

class YpTransactionManager;

class YpUrlRequestList {
public:
    YpUrlRequestList();
    virtual ~YpUrlRequestList();
    YpUrlRequestList(const YpUrlRequestList&) = delete;
    YpUrlRequestList& operator=(const YpUrlRequestList&) = delete;

    // Performs a load; its result is the transaction's.
    virtual YpResult handle(int a, int b, const std::string& url, int parameter,
                            const std::string& target) = 0;

    // Queues a request (kYpScheduled); kYpFailure when the manager refuses it.
    YpResult post(YpTransactionManager* manager, int a, int b, const char* url, int parameter,
                  const char* target);
    int getNumPending() const;

protected:
    // Aborts every request still queued (owners call it from their
    // destructor, before their handler goes).
    void abortAll();

private:
    class Request;
    void finished(Request* request);

    mutable std::mutex mutex_;
    std::vector<Request*> pending_;
};
