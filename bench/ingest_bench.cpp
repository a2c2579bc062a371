#include "core/Vyk.h"
#include "surface/WmoIngest.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using VYK::Vyk;
using VYK::WmoIngest;

// Products filed per second from a loopback TCP feed: a server thread sends a stream of short
// text products (METAR collectives of a few lines) and hangs up; the ingester connects to it,
// selects most products by heading and appends them with a header index, the rest fall to an
// "else" entry.
namespace {

constexpr int PRODUCTS = 5000;

std::string stream() {
    std::string text;
    for (int i = 0; i < PRODUCTS; i++) {
        char head[160];
        std::snprintf(head, sizeof head, "\x01\r\r\n%03d\r\r\nSAUS%02d KWBC 011200\r\r\nMTR%s\r\r\n",
                      i % 999 + 1, i % 80, i % 10 ? "ORD" : "XXX");
        text += head;
        text += "METAR KORD 011156Z 27015G25KT 10SM FEW045 M02/M09 A3012 RMK AO2\r\r\n"
                "METAR KMDW 011153Z 28012KT 10SM SCT050 M01/M08 A3010 RMK AO2\r\r\n\x03";
    }
    return text;
}

void serve(int listener, std::string const* data) {
    int c = accept(listener, nullptr, nullptr);
    for (size_t sent = 0; c >= 0 && sent < data->size();) {
        ssize_t n = send(c, data->data() + sent, data->size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    close(c);
}

void BM_IngestLoopbackFeed(benchmark::State& state) {
    char templ[] = "/tmp/vykbench.XXXXXX";
    std::string dir = mkdtemp(templ) ? templ : "/tmp";
    {
        std::ofstream prd(dir + "/ingest.prd");
        prd << "SAUS >> " << dir << "/%pT.dat " << dir << "/%pT.hdr\n"
            << "else >> " << dir << "/else.dat\n";
    }
    Vyk::setDatabasePath(dir.c_str());
    Vyk::resrc.set("file_path", dir.c_str());
    Vyk::resrc.set("log_file", "none");
    Vyk::setMessageLevel(3);
    std::string data = stream();
    for (auto _ : state) {
        int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        std::thread server(serve, listener, &data);
        WmoIngest ingest;
        std::string spec = "sock:127.0.0.1:" + std::to_string(ntohs(a.sin_port));
        benchmark::DoNotOptimize(ingest.process(spec.c_str()));
        server.join();
        close(listener);
    }
    state.SetItemsProcessed(state.iterations() * PRODUCTS);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_IngestLoopbackFeed)->Unit(benchmark::kMillisecond);

} // namespace
