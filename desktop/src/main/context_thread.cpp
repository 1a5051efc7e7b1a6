/*
 * Runs a build function on a thread of its own and hands the outcome back. The Work lives on the
 * caller's stack, so the join must come before the function returns.
 */
#include "main/context_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "main/fatal.hpp"

namespace tovrel::entry {
namespace {

struct Work {
  std::function<Result<context::AppContext>()> build;
  std::optional<Result<context::AppContext>> result;
};

void* run_work(void* data) {
  auto& work = *static_cast<Work*>(data);
  // Linux refuses names longer than 15 characters, so the thread is called "generated shell".
  pthread_setname_np(pthread_self(), std::string(context_thread_name).substr(0, 15).c_str());
  try {
    work.result = work.build();
  } catch (const std::exception& error) {
    work.result = Error{error.what()};
  }
  return nullptr;
}

}  // namespace

Result<context::AppContext> create_context_on_worker(std::function<Result<context::AppContext>()> build) {
  Work work{std::move(build), std::nullopt};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, context_thread_stack_bytes);
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, run_work, &work);
  pthread_attr_destroy(&attributes);
  // pthread_create returns its error number instead of setting errno.
  if (created != 0) fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(created));
  pthread_join(thread, nullptr);
  // Filled by run_work, from the build's return or its exception.
  return std::move(*work.result);
}

}  // namespace tovrel::entry
