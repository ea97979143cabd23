/*
 * Keeps one engine maker for the whole process: installed_engine until select_engine replaces it,
 * and again when given an empty function.
 */
#include "win32_engine.hpp"

namespace shell::win32 {

namespace {

std::function<std::unique_ptr<Engine>()>& engine_maker() {
  static std::function<std::unique_ptr<Engine>()> make = installed_engine;
  return make;
}

}  // namespace

void select_engine(std::function<std::unique_ptr<Engine>()> make) {
  engine_maker() = make ? std::move(make) : installed_engine;
}

std::unique_ptr<Engine> selected_engine() { return engine_maker()(); }

}  // namespace shell::win32
