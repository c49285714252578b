/*
 * Turns the ad network's calls into HTTP requests that run as jobs on worker_. Each job builds its
 * own client, so jobs share only baseUrl_ and timeouts_, which stay unchanged after construction.
 * A fetch asks for the creative, has parseCreativeJson() check the answer, loads the picture if
 * one is named, and reports one result. The done callbacks run on the worker thread, so the
 * receiver has to bring the answer to the main loop itself.
 */
#include "engine/ads/http_ad_network.h"

#include <chrono>
#include <cstdio>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/render/png_file.h"

namespace tumble::ads {

namespace {

// The timeouts become whole microseconds so that fractions of a second survive: 0.5 s is 500000.
// Writing shares the read timeout.
std::unique_ptr<httplib::Client> client(const std::string& base, const HttpAdTimeouts& t) {
    auto c = std::make_unique<httplib::Client>(base);
    auto us = [](double s) { return std::chrono::microseconds(static_cast<long long>(s * 1e6)); };
    c->set_connection_timeout(us(t.connect));
    c->set_read_timeout(us(t.read));
    c->set_write_timeout(us(t.read));
    c->set_keep_alive(false);
    c->set_tcp_nodelay(true);
    return c;
}

std::string transportError(const std::string& base, httplib::Error e) {
    return "the ad server at " + base + " did not answer: " + httplib::to_string(e);
}

// Takes exactly seven characters starting with '#'. On failure `out` keeps its value.
bool parseColor(const nlohmann::json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    unsigned rgb = 0;
    if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x", &rgb) != 1) return false;
    out = Color::hex(rgb);
    return true;
}

}  // namespace

// Everything is read into a local creative first; `out` and `imagePath` are written only after the
// last check, so a rejected answer leaves both as they were.
std::string parseCreativeJson(const std::string& json, Creative& out, std::string* imagePath) {
    // The `false` turns exceptions off: malformed text comes back as a discarded value, which the
    // next line rejects.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "the answer is not a JSON object";
    Creative c;
    // A missing optional key counts as success and leaves `dest` at its default; a key of the
    // wrong type fails even when it is optional.
    auto text = [&](const char* key, std::string& dest, bool required) {
        auto it = doc.find(key);
        if (it == doc.end()) return !required;
        if (!it->is_string()) return false;
        dest = it->get<std::string>();
        return true;
    };
    if (!text("id", c.id, true) || c.id.empty()) return "\"id\" is missing or not a string";
    if (!text("headline", c.headline, true)) return "\"headline\" is missing or not a string";
    if (!text("body", c.body, false) || !text("action", c.callToAction, false)) return "\"body\" or \"action\" is not a string";
    if (doc.contains("background") && !parseColor(doc["background"], c.background)) return "\"background\" is not #rrggbb";
    if (doc.contains("accent") && !parseColor(doc["accent"], c.accent)) return "\"accent\" is not #rrggbb";
    if (auto w = doc.find("watchSeconds"); w != doc.end()) {
        // Both ends are allowed: 0 and 120 pass, 121 and the string "15" do not.
        if (!w->is_number() || w->get<double>() < 0 || w->get<double>() > 120) return "\"watchSeconds\" is not 0 to 120";
        c.watchSeconds = w->get<float>();
    }
    if (auto r = doc.find("reward"); r != doc.end()) {
        if (!r->is_object() || !r->contains("type") || !(*r)["type"].is_string() || !r->contains("amount") ||
            !(*r)["amount"].is_number())
            return "\"reward\" needs a \"type\" and an \"amount\"";
        c.reward = {(*r)["type"].get<std::string>(), (*r)["amount"].get<double>()};
    }
    std::string image;
    if (!text("image", image, false)) return "\"image\" is not a string";
    // Only a path on the same server: an answer never sends the game elsewhere.
    if (!image.empty() && (image[0] != '/' || image.find("//") != std::string::npos || image.find("..") != std::string::npos))
        return "\"image\" is not a path on this server";
    // An empty path tells the caller that the creative has no picture to load.
    if (imagePath) *imagePath = image;
    out = std::move(c);
    return {};
}

// Trailing slashes are dropped because every request path begins with one; a base ending in "//"
// loses both.
HttpAdNetwork::HttpAdNetwork(std::string baseUrl, HttpAdTimeouts timeouts, int threads)
    : baseUrl_(std::move(baseUrl)), timeouts_(timeouts), worker_(threads) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

// An empty string passed to `done` means the server is up. The job uses `this`, which holds
// because worker_ is the last member and so is destroyed first.
void HttpAdNetwork::start(std::function<void(std::string error)> done) {
    worker_.post([this, done = std::move(done)] {
        auto res = client(baseUrl_, timeouts_)->Get("/healthz");
        if (!res)
            done(transportError(baseUrl_, res.error()));
        else if (res->status != 200)
            done("the ad server at " + baseUrl_ + " is not healthy (status " + std::to_string(res->status) + ")");
        else
            done({});
    });
}

void HttpAdNetwork::fetch(AdFetch f, std::function<void(AdFetchResult)> done) {
    worker_.post([this, f = std::move(f), done = std::move(done)] {
        AdFetchResult result;
        auto c = client(baseUrl_, timeouts_);
        httplib::Params params{{"format", formatName(f.format)}, {"unit", f.unitId}};
        if (f.format == AdFormat::Banner) {
            params.emplace("w", std::to_string(f.size.width));
            params.emplace("h", std::to_string(f.size.height));
        }
        // Joins the test devices with commas, so "a" and "b" give "a,b"; with none the parameter
        // is left out.
        std::string test;
        for (const auto& d : f.request.testDevices) test += (test.empty() ? "" : ",") + d;
        if (!test.empty()) params.emplace("test", test);
        auto res = c->Get("/v1/ad", params, httplib::Headers{});
        if (!res) {
            result.error = {AdError::Code::Network, transportError(baseUrl_, res.error())};
        } else if (res->status == 204) {
            result.error = {AdError::Code::NoFill, "the ad server has no advertisement for " + f.unitId};
        } else if (res->status != 200) {
            result.error = {AdError::Code::Server, "the ad server answered status " + std::to_string(res->status)};
        } else {
            Creative creative;
            std::string imagePath;
            if (std::string err = parseCreativeJson(res->body, creative, &imagePath); !err.empty()) {
                result.error = {AdError::Code::InvalidResponse, "the ad server's answer is unusable: " + err};
            } else if (!imagePath.empty()) {
                // The picture is part of the ad: if it cannot be fetched or decoded, the whole
                // fetch fails instead of delivering the creative without it.
                auto img = c->Get(imagePath);
                std::string err;
                if (!img)
                    result.error = {AdError::Code::Network, transportError(baseUrl_, img.error())};
                else if (img->status != 200)
                    result.error = {AdError::Code::Server, "the creative " + imagePath + " answered status " + std::to_string(img->status)};
                else if (auto picture = decodeImage(img->body, imagePath, &err))
                    creative.picture = std::move(*picture);
                else
                    result.error = {AdError::Code::InvalidResponse, err};
            }
            // An empty error message marks success here, so each failure branch above has to set
            // one.
            if (result.error.message.empty()) result.creative = std::move(creative);
        }
        // Reached once on every path, with either a creative or an error.
        done(std::move(result));
    });
}

void HttpAdNetwork::track(AdTrack what, const std::string& creativeId) {
    nlohmann::json body = {{"type", trackName(what)}, {"id", creativeId}};
    // The body is serialised before posting, so the job does not depend on the caller's
    // creativeId. The response is ignored: a lost event is neither retried nor reported.
    worker_.post([this, body = body.dump()] { client(baseUrl_, timeouts_)->Post("/v1/events", body, "application/json"); });
}

}  // namespace tumble::ads
