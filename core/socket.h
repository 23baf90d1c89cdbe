// The one TCP connection of a networked game, shaped like the socket control the game
// was written against: states 0/2/6/7, listen/accept, connect, send, read all, close,
// and three events. Implemented over Qt for the program and by a fake pair in tests.
#pragma once

#include <functional>
#include <string>

namespace wl {

class Socket {
  public:
    enum State { Closed = 0, Listening = 2, Connecting = 6, Connected = 7, Error = 9 };

    virtual ~Socket() = default;

    virtual int state() const = 0;
    virtual void setLocalPort(int port) = 0;
    virtual bool listen() = 0;  // false when the port cannot be listened on
    virtual void accept(long requestId) = 0;
    virtual void setRemoteHost(const std::string& host) = 0;
    virtual void setRemotePort(int port) = 0;
    virtual void connect() = 0;  // returns at once; state goes 6, then 7
    virtual void sendData(const std::string& bytes) = 0;
    // Bytes arrived and not yet read, at most `maxBytes` of them.
    virtual std::string getData(size_t maxBytes) = 0;
    virtual void close() = 0;  // no event follows on this side

    // Events, raised from the event loop.
    std::function<void(long requestId)> onConnectionRequest;
    std::function<void()> onDataArrival;
    std::function<void()> onClose;  // the peer closed the connection
};

// A socket that is never connected: for a game that plays on no network, such as a trial
// load or a benchmark.
class NullSocket : public Socket {
  public:
    int state() const override { return Closed; }
    void setLocalPort(int) override {}
    bool listen() override { return false; }
    void accept(long) override {}
    void setRemoteHost(const std::string&) override {}
    void setRemotePort(int) override {}
    void connect() override {}
    void sendData(const std::string&) override {}
    std::string getData(size_t) override { return {}; }
    void close() override {}
};

}  // namespace wl
