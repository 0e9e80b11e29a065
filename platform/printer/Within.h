#pragma once
// A look at the print system that gives up when it takes too long: a printer or a server that
// takes a connection and then does not answer would hold the caller as long as libcups waits.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// What `look` gives, if it gives it within `limit`.  The look runs on a thread of its own
// (libcups keeps a connection per thread) and owns what it needs, so that it may outlive this
// call; what it throws is thrown here.
template <typename Result>
std::optional<Result> Within(std::function<Result()> look, std::chrono::milliseconds limit)
{
    auto answer = std::make_shared<std::promise<Result>>();
    std::future<Result> result = answer->get_future();
    std::thread([look = std::move(look), answer] {
        try {
            answer->set_value(look());
        } catch (...) {
            answer->set_exception(std::current_exception());
        }
    }).detach();
    if (result.wait_for(limit) == std::future_status::timeout)
        return std::nullopt;
    return result.get();
}
