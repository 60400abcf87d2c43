// tvnserver: the reference server for trying the clients out and for end-to-end tests.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

#include "demo_database.h"
#include "password_hash.h"
#include "request_log.h"
#include "server_config.h"
#include "store.h"
#include "tcp_listener.h"

int main(int argc, char** argv) {
    using namespace tvnserver;
    std::string error;
    std::optional<ServerConfig> config = ParseCommandLine(argc, argv, error);
    if (!config) {
        std::fprintf(stderr, "tvnserver: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (config->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    // Signals are taken by sigwait below, never by a handler running inside a request.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        Store store(config->dbPath);
        if (config->initDemo) {
            std::string password;
            if (config->demoPassword) {
                password = *config->demoPassword;
            } else {
                password = RandomPassword();
                std::fprintf(stderr, "demo password: %s\n", password.c_str());
                std::fflush(stderr);
            }
            // The web site deploys next to the database file.
            std::filesystem::path folder =
                std::filesystem::absolute(config->dbPath).parent_path() / "deploy";
            SeedDemoDatabase(store, password, folder.string());
        }
        RequestLog log(config->logRequestsPath);
        TcpListener listener(store, *config, log);
        int port = listener.Bind(config->listenAddress, config->port);
        std::printf("%d\n", port);
        std::fflush(stdout);

        std::atomic<bool> stopping{false};
        std::thread serving([&] { listener.Run(stopping); });
        int received = 0;
        sigwait(&signals, &received);
        stopping.store(true);
        serving.join();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tvnserver: %s\n", e.what());
        return 1;
    }
}
