/*
 * Answers HTTP requests with canned responses: a poll loop on its own thread accepts clients and
 * starts one more thread for each connection. A connection thread reads one request head, then
 * records it and copies the matching route under mutex_. It sends without holding that lock, so a
 * test can change routes or read the counts meanwhile. Shutdown sets stopping_, wakes the pauses
 * through stopped_ and the accept loop through the pipe, and then joins the threads.
 */
#include <testsupport/HttpServer.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Reads up to the blank line that ends the request head; "" on error, time-out
// (2 s) or an over-long head.
std::string readHead(int fd) {
    std::string head;
    char buffer[4096];
    // The end marker may be split between two reads, so the whole head is searched again after
    // each one.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        // The limit applies to each wait for data, so a head arriving in pieces may take longer
        // than 2 s in total.
        if (poll(&p, 1, 2000) <= 0) return "";
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return "";
        head.append(buffer, static_cast<size_t>(n));
    }
    return head;
}

}  // namespace

HttpServer::HttpServer() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // sin_port is still 0, which lets the system choose a free port; getsockname then writes the
    // chosen one back into `address`.
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listenFd_, 64) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        // The destructor does not run for an object whose constructor throws, so the socket has to
        // be closed here.
        if (listenFd_ >= 0) close(listenFd_);
        throw std::runtime_error("no test HTTP server");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket and the pipe straight away.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a pause() which has just tested the flag cannot miss the
        // notification and sleep out its full time.
        stopping_ = true;
    }
    stopped_.notify_all();
    (void)!write(wakePipe_[1], "x", 1);
    // The acceptor goes first: only it adds to connections_, so the vector can then be walked
    // without the lock. Holding mutex_ here would deadlock, since the connection threads take it
    // themselves.
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    // The descriptors stay open until the joins are done, as the accept loop polls two of them.
    close(listenFd_);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
}

void HttpServer::route(const std::string& path, const Response& response) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = response;
}

std::string HttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int HttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

std::string HttpServer::requestHeader(const std::string& path, const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto request = lastHeaders_.find(path);
    if (request == lastHeaders_.end()) return "";
    // serve() stores the names in lower case, so the lookup has to use the same form.
    auto header = request->second.find(lower(name));
    return header == request->second.end() ? "" : header->second;
}

std::string HttpServer::gzip(const std::string& text) {
    z_stream stream{};
    // 15 is the largest window size in bits; adding 16 makes zlib write a gzip header and trailer
    // in place of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The buffer is sized from deflateBound, so one call with Z_FINISH can take the whole input;
    // total_out then gives the real length.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void HttpServer::acceptLoop() {
    for (;;) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // Waits without a limit for a client or for the byte the destructor writes into the pipe.
        // That byte is what ends the loop.
        if (poll(p, 2, -1) < 0 || (p[1].revents & POLLIN)) return;
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back([this, fd] {
            serve(fd);
            close(fd);
        });
    }
}

bool HttpServer::pause(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for answers the final value of the predicate, so the negation gives true after a full
    // pause and false once the server is stopping. The predicate also keeps a spurious wake-up
    // from cutting the pause short.
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

bool HttpServer::sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a client that has hung up into an error return; otherwise SIGPIPE
        // could end the test program. send may also take only part of the data, hence the loop.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// One request per connection, answered from the routes and then closed.
void HttpServer::serve(int fd) {
    std::istringstream head(readHead(fd));
    std::string method, path, line;
    head >> method >> path;
    std::getline(head, line);
    std::map<std::string, std::string> headers;
    // getline cuts at "\n" only, so each line keeps its "\r" and the blank line that ends the head
    // reads as "\r".
    while (std::getline(head, line) && line != "\r") {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t start = line.find_first_not_of(' ', colon + 1);
        std::string value = start == std::string::npos ? "" : line.substr(start);
        if (!value.empty() && value.back() == '\r') value.pop_back();
        // "Accept: a\r" is stored as "accept" with the value "a"; when a name is repeated, the
        // last value wins.
        headers[lower(line.substr(0, colon))] = value;
    }
    // Nothing could be read as a request, so no hit is counted and no answer is sent.
    if (path.empty()) return;
    Response response;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before any delay or sending, so a test can see the request arrive while its
        // answer is still held back.
        ++hits_[path];
        lastHeaders_[path] = headers;
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            // A copy, so that route() may replace the entry while this answer is being sent.
            response = it->second;
        } else {
            response.status = 404;
            response.body = "no such path";
            response.headers = {{"Content-Type", "text/plain"}};
        }
    }
    if (response.delayMs > 0 && !pause(response.delayMs)) return;
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                      reasonPhrase(response.status) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    if (!response.noLength)
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "\r\n";
    // HEAD gets the same headers as another method would, Content-Length included, but no body.
    if (!sendAll(fd, out) || method == "HEAD") return;
    // An empty body makes the step 0, but the loop below is then not entered.
    size_t chunk = response.chunkSize ? response.chunkSize : response.body.size();
    for (size_t at = 0; at < response.body.size(); at += chunk) {
        // The first piece goes out without a pause: 10 bytes with a chunkSize of 4 are sent as 4,
        // 4 and 2, with two pauses.
        if (at > 0 && response.chunkDelayMs > 0 && !pause(response.chunkDelayMs)) return;
        if (!sendAll(fd, response.body.substr(at, chunk))) return;
    }
}

}  // namespace testsupport
