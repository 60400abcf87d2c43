// Cuts a connection's bytes into requests. The wire reader frames the heads; the bodies are
// read here, because only here is it known whether a body is wanted at all: it is kept only
// for the requests that carry one, once the client has logged in, and it is held and inflated
// against the connection's memory allowance. Every other body is read past without being
// stored, so announcing a body costs a client the bytes it sends, not the server's memory.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "memory_budget.h"
#include "message.h"
#include "wire_reader.h"

namespace tvnserver {

class RequestReader {
public:
    // A client may send at most this many header lines in one request.
    static constexpr int kMaxHeaders = 512;

    enum class Status {
        NeedMore,
        Complete,  // take the request before parsing on
        Failed,    // malformed input: close the connection
        Refused,   // the body does not fit the memory allowance: answer, then close
    };
    struct Step {
        size_t consumed = 0;
        Status status = Status::NeedMore;
    };

    explicit RequestReader(BodyAllowance& allowance);

    // Whether bodies are kept from now on (after the login).
    void KeepBodies(bool keep) { m_keepBodies = keep; }

    Step Parse(const char* data, size_t size);
    // The completed request (Complete), or the head of the refused one (Refused). Its body
    // stays taken from the allowance until the owner gives it back after the handling.
    Message Take();
    // Why the reader failed or refused, for the log and the refusal.
    const std::string& Error() const { return m_error; }
    // Whether part of a request has arrived and the rest has not.
    bool MidRequest() const { return m_started; }

private:
    Step HeadStep(const char* data, size_t size);
    Step BodyStep(const char* data, size_t size);
    Step Finish(Step step);
    Step Fail(Step step, Status status, std::string why);

    BodyAllowance& m_allowance;
    std::unique_ptr<WireReader> m_wire;
    Message m_message;
    bool m_keepBodies = false;
    bool m_inBody = false;
    bool m_storeBody = false;
    bool m_started = false;
    bool m_failed = false;
    size_t m_bodyLeft = 0;
    std::string m_error;
};

}  // namespace tvnserver
