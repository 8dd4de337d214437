/*
 * Hands each file operation to the table that `current` points to, with arguments and result
 * unchanged. The functions keep no state besides that pointer, so an open file or a held lock
 * lives wholly in the caller's RecordFile or FileLock.
 */
#include "platform/system/files.h"

namespace minas {

namespace {

// Every call goes through here; a test changes it, and so does the web
// page, whose lock is its own.
const FileOperations* current = &POSIX_FILE_OPERATIONS;

}  // namespace

void setFileOperations(const FileOperations* operations) {
  // Only the pointer is kept, so the table must outlive its use. It is never null, and the
  // functions below call through it unchecked, so a table needs every entry they use filled.
  current = operations != nullptr ? operations : &POSIX_FILE_OPERATIONS;
}

FileError openRecordFile(RecordFile& file, const char* name, int recordSize) {
  return current->openRecordFile(file, name, recordSize);
}
FileError createRecordFile(RecordFile& file, const char* name, int recordSize) {
  return current->createRecordFile(file, name, recordSize);
}
FileError readRecord(RecordFile& file, std::uint8_t* bytes) { return current->readRecord(file, bytes); }
FileError writeRecord(RecordFile& file, const std::uint8_t* bytes) { return current->writeRecord(file, bytes); }
FileError atEndOfFile(RecordFile& file, bool& atEnd) { return current->atEndOfFile(file, atEnd); }
FileError getFileSize(RecordFile& file, std::int64_t& bytes) { return current->getFileSize(file, bytes); }
// Goes to the table in use now, not the one that opened the file: after a swap in between, the new
// table must understand the old descriptor.
FileError closeFile(RecordFile& file) { return current->closeFile(file); }
FileError deleteFile(const char* name) { return current->deleteFile(name); }
FileError renameFile(const char* from, const char* to) { return current->renameFile(from, to); }
FileError getFileStamp(RecordFile& file, FileStamp& stamp) { return current->getFileStamp(file, stamp); }
FileError setFileStamp(RecordFile& file, const FileStamp& stamp) { return current->setFileStamp(file, stamp); }
FileError flushFile(RecordFile& file) { return current->flushFile(file); }
FileError flushDirectory() { return current->flushDirectory(); }
// The same holds for a lock, which unlockFile() gives to the table current at that time.
FileError lockFile(FileLock& lock, const char* name) { return current->lockFile(lock, name); }
FileError unlockFile(FileLock& lock) { return current->unlockFile(lock); }
FileError getNameStamp(const char* name, FileStamp& stamp) { return current->getNameStamp(name, stamp); }

}  // namespace minas
