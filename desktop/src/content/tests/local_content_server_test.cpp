/*
 * Exercises LocalContentServer and WorkerPool with real threads: where an answer is produced, that
 * each request gets exactly one, and that queued work is done before destruction ends. An Answer
 * records what its responder saw and must outlive the server that calls it. So the server or pool
 * lives in an inner block, and leaving that block is what waits for the workers; the results are
 * read afterwards.
 */
#include "content/local_content_server.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/tests/fake_assets.hpp"
#include "content/worker_pool.hpp"

namespace tovrel::content {
namespace {

using testing::FakeAssets;
using testing::text_of;

constexpr std::string_view fallback_page = "<!DOCTYPE html>\n<html></html>\n";

// What one responder saw: how often it was called, from which thread, and
// the last response.
struct Answer {
  std::mutex mutex;
  int calls = 0;
  std::thread::id thread;
  std::optional<platform::SchemeResponse> response;

  platform::SchemeResponder responder() {
    // The responder holds a pointer to this Answer, which must therefore neither move nor end
    // before the response has come.
    return [this](platform::SchemeResponse answer) {
      const std::lock_guard lock(mutex);
      ++calls;
      thread = std::this_thread::get_id();
      response = std::move(answer);
    };
  }
};

platform::SchemeRequest get(std::string uri) { return {"GET", std::move(uri), {}, {}}; }

// A table with an asset too large to decode on the main thread.
FakeAssets large_table() {
  // One byte over is needed, as an asset of exactly the limit still counts as small. Only its size
  // matters here; no test requests "/large.bin".
  return FakeAssets({{"/index.html", std::string(fallback_page)},
                     {"/large.bin", std::string(LocalContentServer::inline_asset_limit + 1, 'x')}});
}

TEST(LocalContentServer, AnswersSmallAssetsAtOnceAndLargeTablesFromAWorker) {
  const FakeAssets small({{"/index.html", std::string(fallback_page)}});
  const FakeAssets large = large_table();
  for (const FakeAssets* assets : {&small, &large}) {
    Answer answer;
    bool answered_before_return = false;
    {
      LocalContentServer server(*assets);
      server.handler("https://app.example")(get("shell://localhost/"), answer.responder());
      // With the large table a worker may be writing to answer at this very moment, so the count
      // is read under the lock.
      const std::lock_guard lock(answer.mutex);
      answered_before_return = answer.calls == 1;
    }
    // The server's destructor has finished the queue, so answer is read without the lock from here
    // on.
    ASSERT_EQ(answer.calls, 1);
    const bool inline_expected = assets == &small;
    // A worker may finish before the handler returns, so only an inline answer's
    // timing is certain; the thread tells the worker's answer apart.
    if (inline_expected) {
      EXPECT_TRUE(answered_before_return);
    }
    EXPECT_EQ(answer.thread == std::this_thread::get_id(), inline_expected);
    EXPECT_EQ(text_of(answer.response->body), fallback_page);
  }
}

TEST(LocalContentServer, AnswersOnceWithTheHandlersOrigin) {
  // The large table sends both requests through the workers. "/app.js" is not in it, so that
  // request gets the fallback page with status 200, labelled by its extension.
  const FakeAssets assets = large_table();
  Answer main_answer;
  Answer other_answer;
  {
    LocalContentServer server(assets, {{"X-Extra", "1"}});
    server.handler("https://app.example")(get("shell://localhost/"), main_answer.responder());
    server.handler("null")(get("shell://localhost/app.js"), other_answer.responder());
  }

  for (Answer* answer : {&main_answer, &other_answer}) {
    EXPECT_EQ(answer->calls, 1);
    ASSERT_TRUE(answer->response.has_value());
    EXPECT_EQ(answer->response->status, 200);
    EXPECT_EQ(find_header(answer->response->headers, "X-Extra"), "1");
  }
  EXPECT_EQ(find_header(main_answer.response->headers, "Access-Control-Allow-Origin"), "https://app.example");
  EXPECT_EQ(find_header(other_answer.response->headers, "Access-Control-Allow-Origin"), "null");
  EXPECT_EQ(find_header(other_answer.response->headers, "Content-Type"), "text/javascript");
}

TEST(LocalContentServer, AnswersConcurrentRequestsEachExactlyOnce) {
  constexpr int senders = 4;
  constexpr int requests_per_sender = 50;
  const FakeAssets assets = large_table();
  // Built at full size because an Answer holds a mutex and cannot be moved, which rules out
  // growing the vector.
  std::vector<Answer> answers(senders * requests_per_sender);
  {
    LocalContentServer server(assets, {}, 3);
    const platform::SchemeHandler handler = server.handler("https://app.example");
    // Declared last, so destroyed first: the jthreads join before the handler and the server go,
    // and no sender can call into a server that has ended.
    std::vector<std::jthread> threads;
    for (int sender = 0; sender < senders; ++sender) {
      threads.emplace_back([&, sender] {
        for (int i = 0; i < requests_per_sender; ++i) {
          // Sender 2 with i = 7 fills slot 107, so no two requests share an Answer and a count
          // other than 1 means a lost or repeated response.
          handler(get("shell://localhost/page" + std::to_string(i)),
                  answers[static_cast<std::size_t>(sender * requests_per_sender + i)].responder());
        }
      });
    }
  }
  for (const auto& answer : answers) {
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.response->status, 200);
  }
}

TEST(WorkerPool, RunsQueuedTasksBeforeItIsDestroyed) {
  constexpr int queued = 20;
  std::promise<void> release;
  std::atomic<int> ran = 0;
  std::mutex threads_mutex;
  std::map<std::thread::id, int> threads;
  {
    WorkerPool pool(1);
    // Holds the only worker at the gate, so the counting tasks below pile up in the queue instead
    // of running as they are posted.
    pool.post([&, gate = release.get_future().share()] { gate.wait(); });
    for (int i = 0; i < queued; ++i) {
      pool.post([&] {
        const std::lock_guard lock(threads_mutex);
        ++threads[std::this_thread::get_id()];
        ++ran;
      });
    }
    // Must come before the pool is destroyed: its destructor waits for a worker that is itself
    // waiting for this gate.
    release.set_value();
  }
  EXPECT_EQ(ran, queued);
  // A single thread id shows that the one worker ran all the tasks; the next check rules out that
  // the destroying thread ran them itself.
  ASSERT_EQ(threads.size(), 1U);
  EXPECT_NE(threads.begin()->first, std::this_thread::get_id());
}

TEST(WorkerPool, RunsTasksSideBySide) {
  constexpr int thread_count = 3;
  std::mutex mutex;
  std::condition_variable arrival;
  int arrived = 0;
  int saw_all_arrive = 0;
  {
    WorkerPool pool(thread_count);
    // Each task waits until every task has started, which happens only if
    // they run on separate threads; the timeout keeps a fault from hanging.
    for (int i = 0; i < thread_count; ++i) {
      pool.post([&] {
        std::unique_lock lock(mutex);
        ++arrived;
        arrival.notify_all();
        // The wait gives up the mutex, which lets the other tasks in to raise arrived. The last
        // one finds the count already at 3 and goes on without waiting.
        if (arrival.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == thread_count; })) {
          ++saw_all_arrive;
        }
      });
    }
  }
  EXPECT_EQ(saw_all_arrive, thread_count);
}

}  // namespace
}  // namespace tovrel::content
