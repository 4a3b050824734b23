#include "descriptordevice.h"

#include "filesystemcalls.h"

#include <cerrno>
#include <cstring>

DescriptorDevice::DescriptorDevice(int descriptor) : m_descriptor(descriptor)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorDevice::readData(char *, qint64)
{
    return -1;
}

qint64 DescriptorDevice::writeData(const char *data, qint64 size)
{
    // A signal may cut a write short before it took anything; that is no failure.
    for (;;) {
        const ssize_t written = FileCalls().write(m_descriptor, data, static_cast<size_t>(size));
        if (written >= 0)
            return written;
        if (errno == EINTR)
            continue;
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
        setErrorString(m_reason);
        return -1;
    }
}
