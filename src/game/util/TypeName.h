#pragma once
// Readable C++ type names without their namespaces ("EventDispatcher", not a mangled symbol nor
// "game::EventDispatcher"), used to name the objects the singleton bases create.

#include <string>
#include <typeinfo>

std::string TypeName(const std::type_info& type);
