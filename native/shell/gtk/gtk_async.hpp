#pragma once
// The data of an asynchronous GIO call, owned from the call to its answer:
// GIO calls a ready callback exactly once, which takes the data back, frees
// it and runs the answer behind the barrier.
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <utility>

#include "gtk_signal.hpp"

namespace shell::gtk {

using AsyncAnswer = std::function<void(GObject* source, GAsyncResult* result)>;

// What to hand to an `_async` call as its callback and user data.
struct AsyncCall {
  GAsyncReadyCallback callback;
  gpointer data;
};

inline AsyncCall when_answered(AsyncAnswer answer) {
  return {[](GObject* source, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<AsyncAnswer> taken(static_cast<AsyncAnswer*>(data));
            guarded([&] { (*taken)(source, result); });
          },
          new AsyncAnswer(std::move(answer))};
}

// A task's data and result as values, freed by the task.
template <class T>
void set_task_value(GTask* task, T value) {
  g_task_set_task_data(task, new T(std::move(value)),
                       [](gpointer data) { delete static_cast<T*>(data); });
}
template <class T>
const T& task_value(gpointer data) {
  return *static_cast<const T*>(data);
}
template <class T>
void return_task_value(GTask* task, T value) {
  g_task_return_pointer(task, new T(std::move(value)),
                        [](gpointer data) { delete static_cast<T*>(data); });
}
template <class T>
std::unique_ptr<T> propagate_task_value(GAsyncResult* result) {
  return std::unique_ptr<T>(static_cast<T*>(g_task_propagate_pointer(G_TASK(result), nullptr)));
}

}  // namespace shell::gtk
