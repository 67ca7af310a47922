#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that fetch URLs: canned
// responses by path (chosen types, gzip bodies, error pages, redirects, slow
// or stalled answers) and a count of the requests each path got. It never
// talks to another host.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class HttpServer {
public:
    struct Response {
        int status = 200;
        std::string body{};
        // Sent as given, e.g. {"Content-Type", "model/vrml"}; Content-Length
        // is added unless `noLength`.
        std::vector<std::pair<std::string, std::string>> headers{};
        int delayMs = 0;        // before anything is sent
        size_t chunkSize = 0;   // body in pieces of this size (0: at once)
        int chunkDelayMs = 0;   // pause before each piece
        bool noLength = false;  // the body ends when the connection closes
    };

    // Listens on a free port; a port that cannot be had fails the test. Sets
    // no_proxy for 127.0.0.1 so that a proxy of the environment is bypassed.
    HttpServer();
    // Stops at once, also in the middle of slow answers.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Unknown paths get a plain-text 404.
    void route(const std::string& path, const Response& response);
    // "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    // Requests seen for `path` so far.
    int hits(const std::string& path) const;
    // A header of the last request for `path` ("" when none), name in any case.
    std::string requestHeader(const std::string& path, const std::string& name) const;

    // `text` compressed in the gzip format.
    static std::string gzip(const std::string& text);

private:
    void acceptLoop();
    void serve(int fd);
    bool pause(int ms);  // false when the server stops meanwhile
    bool sendAll(int fd, const std::string& data);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Response> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::map<std::string, std::string>> lastHeaders_;
    std::vector<std::thread> connections_;
};

}  // namespace testsupport
