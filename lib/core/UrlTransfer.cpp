#include "core/UrlTransfer.h"

#include "core/Buffer.h"

#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <strings.h>

namespace VYK {

namespace {

// A server that accepts the connection and then sends nothing would otherwise keep a reader
// waiting for ever: give up on connecting after 30 s and on a transfer that moves less than a
// byte a second for a minute.
constexpr long CONNECT_TIMEOUT_S = 30;
constexpr long LOW_SPEED_TIME_S = 60;

void globalInit() {
    static bool done = false;
    if (!done) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        done = true;
    }
}

} // namespace

UrlTransfer::UrlTransfer()
    : easy(nullptr), multi(nullptr), sink(nullptr), running(0), status(0), headerEnd(false), length(-1),
      result(CURLE_OK) {
    error[0] = 0;
}

UrlTransfer::~UrlTransfer() { stop(); }

int UrlTransfer::stop() {
    if (multi && easy)
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(easy));
    if (easy)
        curl_easy_cleanup(static_cast<CURL*>(easy));
    if (multi)
        curl_multi_cleanup(static_cast<CURLM*>(multi));
    easy = multi = nullptr;
    running = 0;
    return 1;
}

int UrlTransfer::start(char const* url, Buffer* into) {
    stop();
    sink = into;
    status = 0;
    headerEnd = false;
    length = -1;
    result = CURLE_OK;
    error[0] = 0;
    if (!url)
        return 0;
    globalInit();
    CURL* e = curl_easy_init();
    CURLM* m = curl_multi_init();
    easy = e;
    multi = m;
    if (!e || !m) {
        result = CURLE_FAILED_INIT;
        stop();
        return 0;
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
    // Only plain http is fetched here; a redirect can never switch to another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_S);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, LOW_SPEED_TIME_S);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &UrlTransfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &UrlTransfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    if (curl_easy_setopt(e, CURLOPT_URL, url) != CURLE_OK || curl_multi_add_handle(m, e) != CURLM_OK) {
        result = CURLE_URL_MALFORMAT;
        stop();
        return 0;
    }
    curl_multi_perform(m, &running);
    collect();
    return 1;
}

bool UrlTransfer::step(int waitMs) {
    if (!multi || !running)
        return false;
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi), nullptr, 0, waitMs, &ready);
    curl_multi_perform(static_cast<CURLM*>(multi), &running);
    collect();
    return running != 0;
}

int UrlTransfer::waitHeaders() {
    while (!headerEnd && isRunning())
        step(100);
    return headerEnd ? 1 : 0;
}

void UrlTransfer::collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi), &left))
        if (msg->msg == CURLMSG_DONE)
            result = msg->data.result;
}

bool UrlTransfer::isRunning() const { return multi && running; }

bool UrlTransfer::headersDone() const { return headerEnd; }

bool UrlTransfer::failed() const { return !isRunning() && result != CURLE_OK; }

int UrlTransfer::getStatus() const { return status; }

long long UrlTransfer::getLength() const { return length; }

char const* UrlTransfer::getError() const {
    if (error[0])
        return error;
    return curl_easy_strerror(static_cast<CURLcode>(result));
}

size_t UrlTransfer::onBody(char* p, size_t size, size_t n, void* self) {
    UrlTransfer* t = static_cast<UrlTransfer*>(self);
    size_t bytes = size * n;
    if (!t->sink || bytes == 0)
        return bytes;
    // The reader has consumed the front of the buffer: drop it before appending so the buffer
    // holds only what is still to be read.
    t->sink->clearUsed();
    if (bytes > 0x7fffffffu ||
        !t->sink->add(reinterpret_cast<unsigned char const*>(p), static_cast<int>(bytes)))
        return 0;
    return bytes;
}

size_t UrlTransfer::onHeader(char* p, size_t size, size_t n, void* self) {
    UrlTransfer* t = static_cast<UrlTransfer*>(self);
    size_t bytes = size * n;
    if (bytes >= 5 && strncmp(p, "HTTP/", 5) == 0) {
        // A new response begins (after a 100 Continue, for instance): its status replaces the
        // previous one and its headers are awaited again.
        size_t i = 5;
        while (i < bytes && p[i] != ' ')
            i++;
        int code = 0;
        for (i++; i < bytes && p[i] >= '0' && p[i] <= '9' && code < 1000; i++)
            code = code * 10 + (p[i] - '0');
        t->status = code;
        t->headerEnd = false;
        t->length = -1;
    } else if (bytes >= 15 && strncasecmp(p, "Content-Length:", 15) == 0) {
        size_t i = 15;
        while (i < bytes && (p[i] == ' ' || p[i] == '\t'))
            i++;
        long long v = 0;
        bool digits = false;
        for (; i < bytes && p[i] >= '0' && p[i] <= '9' && v < (1LL << 50); i++, digits = true)
            v = v * 10 + (p[i] - '0');
        if (digits)
            t->length = v;
    } else if ((bytes == 2 && p[0] == '\r' && p[1] == '\n') || (bytes == 1 && p[0] == '\n')) {
        if (t->status >= 200)
            t->headerEnd = true;
    }
    return bytes;
}

} // namespace VYK
