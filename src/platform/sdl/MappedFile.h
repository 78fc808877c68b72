#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// A file's bytes mapped read-only into memory. What is never touched is never read, as with
// a file read piece by piece, and no descriptor stays open once it is mapped.
class MappedFile {
  public:
    // Empty when the file cannot be opened or is not a regular file with something in it;
    // std::bad_alloc when there is no memory to map it into.
    explicit MappedFile(const std::string& path);
    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return data_ == nullptr; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace velmora
