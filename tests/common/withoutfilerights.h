#pragma once

// Lets a test meet the file rights of an ordinary user while it runs as root
// (as CI does): root passes every permission check through three capabilities,
// which this lowers for the calling thread while the object lives.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/**
 * While it lives, the calling thread has no CAP_DAC_OVERRIDE,
 * CAP_DAC_READ_SEARCH or CAP_FOWNER in its effective set, so a folder or file
 * without write permission refuses root as it refuses anyone. For a user
 * without those capabilities it changes nothing.
 */
class WithoutFileRights
{
public:
    WithoutFileRights()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutFileRights()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFileRights(const WithoutFileRights &) = delete;
    WithoutFileRights &operator=(const WithoutFileRights &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};
