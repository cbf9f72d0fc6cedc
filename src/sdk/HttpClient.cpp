/*
 * Runs each GET on its own worker thread with curl and hands the reply to the callback from
 * PreUpdate. Get checks the URL, queues a Request and starts Run. The worker fills the response
 * and sets `finished` last, after which PreUpdate joins the thread and calls back. Refused URLs
 * take the same route without a thread, so their callback also arrives in PreUpdate. Destroying
 * the client cancels what is left without calling back.
 */
#include "sdk/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "sdk/UrlCheck.h"

namespace sdk {

struct HttpClient::Request {
  std::string url;
  Callback done;
  long timeoutMs = 0;
  size_t maxBodyBytes = kMaxBodyBytes;
  HttpResponse response;
  std::thread worker;
  std::atomic<bool> finished{false};
  std::atomic<bool> cancelled{false};
  // Plain fields like this one need no lock: the worker writes them before it sets `finished`, and
  // the owner reads them after seeing it.
  bool tooLarge = false;
  // The worker's multi handle while it waits, so a cancel can wake it at once.
  std::mutex wakeMutex;
  CURLM* multi = nullptr;
};

namespace {

// Global curl setup has to be done before workers use the library, so the constructor triggers it,
// once per process.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::HttpClient(engine::Engine& /*engine*/) { InitCurlOnce(); }

HttpClient::~HttpClient() {
  // Every request is flagged and woken before the first join, so the workers wind down in
  // parallel. The flag is set before the handle is read: a worker that has not published its
  // handle yet sees the flag at its loop test instead.
  for (auto& request : requests_) {
    request->cancelled = true;
    std::lock_guard lock(request->wakeMutex);
    if (request->multi) curl_multi_wakeup(request->multi);
  }
  for (auto& request : requests_)
    if (request->worker.joinable()) request->worker.join();
}

bool HttpClient::Get(std::string url, Callback done, float timeoutSeconds, size_t maxBodyBytes) {
  auto request = std::make_unique<Request>();
  request->url = std::move(url);
  request->done = std::move(done);
  // NaN, infinite, zero and negative timeouts fall back to the default.
  float seconds = std::isfinite(timeoutSeconds) && timeoutSeconds > 0.f ? timeoutSeconds : kDefaultTimeoutSeconds;
  // At least 1 ms, because curl takes 0 as no timeout: 0.0001 s would round to 0.
  request->timeoutMs = std::max(1L, std::lround(seconds * 1000.f));
  // Callers can lower the size limit but not raise it above kMaxBodyBytes.
  request->maxBodyBytes = std::min(maxBodyBytes, kMaxBodyBytes);

  std::string problem = UrlProblem(request->url, {"http", "https"});
  if (!problem.empty()) {
    request->response.error = fmt::format("GET {} refused: {}", UrlForLog(request->url), problem);
    request->finished = true;
    requests_.push_back(std::move(request));
    return false;
  }
  // The reference points at the heap object, so it stays valid when the vector grows or the
  // pointer moves to `finished_`.
  Request& r = *request;
  requests_.push_back(std::move(request));
  r.worker = std::thread([&r] { Run(r); });
  return true;
}

// Blocks until the workers are done but runs no callbacks; those still wait for the next
// PreUpdate.
void HttpClient::WaitForReplies() {
  for (const auto& request : requests_)
    while (!request->finished.load(std::memory_order_acquire))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpClient::PreUpdate() {
  if (requests_.empty()) return;
  // Collect first: a callback may start another request.
  finished_.clear();
  for (auto& request : requests_)
    if (request->finished.load(std::memory_order_acquire)) finished_.push_back(std::move(request));
  if (finished_.empty()) return;
  // Moving a request out left a null pointer behind; these are removed before any callback can add
  // to the vector.
  std::erase(requests_, nullptr);
  for (auto& request : finished_) {
    // Refused requests never had a thread, so they are not joinable.
    if (request->worker.joinable()) request->worker.join();
    if (request->done) request->done(request->response);
  }
  finished_.clear();
}

namespace {

struct Sink {
  std::string* body;
  bool* tooLarge;
  size_t maxBytes;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  size_t bytes = size * count;
  // A body of exactly maxBytes is accepted: with a limit of 10 and 8 bytes held, 2 more fit and 3
  // stop the transfer.
  if (sink.body->size() + bytes > sink.maxBytes) {
    *sink.tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink.body->append(data, bytes);
  return bytes;
}

}  // namespace

// Worker thread: touches only its own request until `finished` is set.
void HttpClient::Run(Request& request) {
  HttpResponse& response = request.response;
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&response.body, &request.tooLarge, request.maxBodyBytes};

  CURL* easy = curl_easy_init();
  CURLM* multi = easy ? curl_multi_init() : nullptr;
  if (!easy || !multi) {
    response.error = "GET " + UrlForLog(request.url) + " failed: the HTTP library could not start";
    if (easy) curl_easy_cleanup(easy);
    request.finished.store(true, std::memory_order_release);
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
  // Redirects may not leave http(s), whatever the server says.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "RailWarden");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_multi_add_handle(multi, easy);
  {
    std::lock_guard lock(request.wakeMutex);
    request.multi = multi;
  }

  CURLcode result = CURLE_OK;
  bool transferDone = false;
  int running = 1;
  while (!request.cancelled.load()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        transferDone = true;
      }
    }
    if (transferDone || running == 0) break;
    // Sleeps until there is socket activity, a wakeup from the destructor or one second has
    // passed, then tests the flag again.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  {
    // Cleared under the lock before the handle is freed, so the destructor cannot wake a handle
    // that is gone.
    std::lock_guard lock(request.wakeMutex);
    request.multi = nullptr;
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  curl_multi_remove_handle(multi, easy);
  curl_multi_cleanup(multi);
  curl_easy_cleanup(easy);

  const std::string shownUrl = UrlForLog(request.url);
  // The order of the tests decides the message. An oversized reply also shows up as a curl write
  // error, so it is tested before the result codes. A failed request may still carry a status and
  // part of a body.
  if (request.cancelled.load()) {
    response.error = "GET " + shownUrl + " cancelled";
  } else if (!transferDone) {
    response.error = "GET " + shownUrl + " failed: the transfer stopped unexpectedly";
  } else if (request.tooLarge) {
    response.error = fmt::format("GET {} failed: the reply is larger than {} bytes", shownUrl, request.maxBodyBytes);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.error = fmt::format("GET {} timed out after {:.3g} s", shownUrl, request.timeoutMs / 1000.0);
  } else if (result != CURLE_OK) {
    response.error = fmt::format("GET {} failed: {}", shownUrl, errorText[0] ? errorText : curl_easy_strerror(result));
  } else if (response.status < 200 || response.status > 299) {
    response.error = fmt::format("GET {} answered with HTTP status {}", shownUrl, response.status);
  } else {
    response.ok = true;
  }
  // Must stay the last access to the request. The release pairs with the acquire loads in
  // PreUpdate and WaitForReplies, making the response visible to them.
  request.finished.store(true, std::memory_order_release);
}

}  // namespace sdk
