// Whether a descriptor is read as bytes or as messages, decided once for
// each standard descriptor.
#pragma once

namespace platform::linuxos {

// How a descriptor is read: a message socket (datagrams, sequenced
// packets) hands over one message a call and drops what does not fit.
enum class ReadKind : unsigned char { unknown, bytes, messages };
// Known for the standard descriptors once any call has looked at them.
ReadKind readKindOf(int fd);
extern ReadKind standardKinds[3];
// The test of every read, kept to a load and a compare: a standard
// descriptor whose kind is known to be plain bytes. Any other descriptor
// asks readKindOf.
inline bool knownToReadBytes(int fd) {
    return static_cast<unsigned>(fd) < 3 && standardKinds[fd] == ReadKind::bytes;
}
// From a file status just taken: anything but a socket reads bytes.
void noteFileMode(int fd, unsigned mode);

}  // namespace platform::linuxos
