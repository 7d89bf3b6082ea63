/*
 * Builds the message for a failed write: CannotWrite puts the path in front, and Reason turns the
 * error number into the words after the colon.
 */
#include "tools/kelotra-call/file_failure.h"

namespace controller {
namespace {

// The system's error numbers (winerror.h) that a file write meets.
enum : std::uint32_t {
    kPathNotFound = 3,
    kAccessDenied = 5,
    kWriteProtect = 19,
    kSharingViolation = 32,
    kLockViolation = 33,
    kHandleDiskFull = 39,
    kBadNetPath = 53,
    kBadNetName = 67,
    kDiskFull = 112,
    kInvalidName = 123,
    kBadPathName = 161,
    kNameTooLong = 206,
};

// Each phrase follows a colon in the finished message, so it has no full stop and leaves the path
// out.
std::string Reason(std::uint32_t error) {
    switch (error) {
        case kPathNotFound: return "the folder does not exist";
        case kAccessDenied:
            return "access is denied: name a file in a folder this user may write to, and not a read-only file or a "
                   "folder";
        case kSharingViolation:
        case kLockViolation:
            return "another program holds it open without letting it be replaced: that program must open it sharing "
                   "read, write and delete";
        case kWriteProtect: return "the disk is write-protected";
        case kHandleDiskFull:
        case kDiskFull: return "the disk is full";
        case kBadNetPath:
        case kBadNetName: return "the network folder cannot be reached";
        case kInvalidName:
        case kBadPathName: return "the name is not a valid file name";
        case kNameTooLong: return "the name is too long";
        default: break;
    }
    // A number outside the table still reaches the reader, in decimal: 2 gives "Windows error 2".
    return "Windows error " + std::to_string(error);
}

}  // namespace

// The path goes in as given, without quotes: a.txt with 39 or 112 gives "cannot write a.txt: the
// disk is full".
std::string CannotWrite(const std::string& path, std::uint32_t error) {
    return "cannot write " + path + ": " + Reason(error);
}

}  // namespace controller
