#include "send_progress_queue.h"

#include "server_socket_owner.h"
#include "wire_codes.h"

void SendProgressQueue::Add(int64_t end, std::string path, int32_t code)
{
    m_entries.push_back({end, std::move(path), code});
}

void SendProgressQueue::LogHead()
{
    const SendProgressEntry &head = m_entries.front();
    if (head.code == wire::CheckInFile)
        m_owner.LogMessage("正在签入文件: " + head.path);
    else if (head.code == wire::AddFile)
        m_owner.LogMessage("添加文件: " + head.path);
    m_headStarted = true;
}

void SendProgressQueue::Advance(int64_t bytes)
{
    if (m_entries.empty())
        return;
    if (!m_headStarted) {
        m_owner.SetProgress(-1);
        LogHead();
    }
    m_sent += bytes;
    while (!m_entries.empty() && m_sent >= m_entries.front().end) {
        m_owner.SetProgress(1.0);
        m_sent -= m_entries.front().end;
        m_entries.pop_front();
        m_headStarted = false;
        if (!m_entries.empty()) {
            LogHead();
            m_owner.SetProgress(-1);
            return;
        }
        m_sent = 0;
    }
    if (m_entries.empty())
        m_owner.SetProgress(-1);
    else
        m_owner.SetProgress(static_cast<double>(m_sent) / static_cast<double>(m_entries.front().end));
}
