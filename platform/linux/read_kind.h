// Whether a descriptor is read as bytes or as messages, decided once for
// each standard descriptor.
#pragma once

namespace platform::linuxos {

// How a descriptor is read: a message socket (datagrams, sequenced
// packets) hands over one message a call and drops what does not fit.
enum class ReadKind : unsigned char { unknown, bytes, messages };
// Known for the standard descriptors once any call has looked at them.
ReadKind readKindOf(int fd);
// The kinds of the standard descriptors, unknown until a call looks: what
// ReadFile tests, a load and a compare, before every read of one of them.
// Any other descriptor asks readKindOf.
extern ReadKind standardKinds[3];
// From a file status just taken: anything but a socket reads bytes.
void noteFileMode(int fd, unsigned mode);

}  // namespace platform::linuxos
