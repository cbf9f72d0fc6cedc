#pragma once
// A named set of attachments: for a slot and an attachment name (the name the setup pose or an
// animation asks for), the attachment actually drawn. Skins come from a rig's skeleton data, or
// are built at run time by combining others (a body and a costume).

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Skin {
 public:
  explicit Skin(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void SetAttachment(int slotIndex, std::string_view attachmentName, std::string_view attachmentPath);
  // The drawn attachment for (slot, name), or null when this skin has none.
  const std::string* GetAttachment(int slotIndex, std::string_view attachmentName) const;
  // Copies every attachment of `other` into this skin; entries of `other` win on a clash.
  void AddSkin(const Skin& other);
  void Clear() { attachments_.clear(); }
  size_t size() const { return attachments_.size(); }

  using Key = std::pair<int, std::string>;
  const std::map<Key, std::string, std::less<>>& attachments() const { return attachments_; }

 private:
  std::string name_;
  std::map<Key, std::string, std::less<>> attachments_;
};

}  // namespace engine
