#pragma once
// What mesh loading asks of the resource database: whether a mesh of this
// name is a placeholder (a dummy) whose geometry need not be kept.
class IPhyLoadConfig {
 public:
  virtual bool IsDummyObj(const char* name) = 0;

 protected:
  ~IPhyLoadConfig() = default;
};
