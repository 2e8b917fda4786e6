#include "tilefile/file_messages.h"

std::string FileErrorMessage(const platform::FileStatus& status) {
  using platform::FileError;
  switch (status.Code()) {
    case FileError::kNone:
      return "";
    case FileError::kCannotOpen:
      return "Cannot open the file";
    case FileError::kNotPlainFile:
      return "Not a plain file";
    case FileError::kCannotRead:
      return "Cannot read the file";
    case FileError::kDiskFull:
      return "Disk full";
    case FileError::kNoPermission:
      return "No permission to write";
    case FileError::kReadOnly:
      return "File is read-only";
    case FileError::kFolderNotFound:
      return "Folder not found";
    case FileError::kFolderGone:
      return "The folder is gone";
    case FileError::kPathTooLong:
      return "Folder path is too long";
    case FileError::kLinkOutside:
      return "Link leads outside C:";
    case FileError::kLinkDangling:
      return "Link leads nowhere";
    case FileError::kNameTaken:
      return "Name taken by other file";
    case FileError::kCannotWrite:
      return "Cannot write the file";
    case FileError::kNotUnderstood:
      return status.Failure().Why();
  }
  return "";
}
