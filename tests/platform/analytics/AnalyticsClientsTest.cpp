/*
 * Calls the web, product and engine analytics clients and checks what they keep and the JSON
 * records they pass on. Each client reports through its recorder, which stores a record and
 * notifies listeners. The tests read the stored records, collect lines through a subscription, or
 * let a line writer send the records of several clients to one stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sstream>

#include "platform/analytics/AnalyticsLineWriter.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

using engine::json::Json;

// What a runner writing JSON lines would write.
struct Lines {
    std::vector<std::string> lines;
    // The caller must keep the returned subscription for as long as it wants lines. The listener
    // holds this object's address, so the object has to outlive the subscription.
    engine::Subscription Listen(platform::AnalyticsRecorder& recorder) {
        return recorder.Recorded().Connect([this](const Json& record) { lines.push_back(record.dump()); });
    }
};

TEST(AnalyticsClientsTest, WebClientRecordsSessionAndHitsAsJsonLines) {
    platform::WebAnalyticsClient client;
    Lines out;
    auto listening = out.Listen(client.Recorder());

    client.StartSession();
    EXPECT_TRUE(client.SessionActive());
    client.LogScreen({"Home", {{1, "0"}}});
    // One hit has a value but no label, the next a label but no value. An absent optional is left
    // out of the record, while an empty set of dimensions is still written as {}.
    client.LogEvent({"Cat", "Act", std::nullopt, 3, {{1, "12"}}});
    client.LogEvent({"Cat", "Act", "lbl", std::nullopt, {}});
    client.StopSession();
    EXPECT_FALSE(client.SessionActive());

    ASSERT_EQ(client.ScreenHits().size(), 1u);
    ASSERT_EQ(client.EventHits().size(), 2u);
    // Keys come out in alphabetical order, not in the order of the arguments, and the dimension
    // index 1 becomes the text "1". Neighbouring literals without a comma join into one line, so
    // five lines are expected.
    EXPECT_EQ(out.lines,
              (std::vector<std::string>{
                  R"({"call":"StartSession","client":"web"})",
                  R"({"call":"LogScreen","client":"web","customDimensions":{"1":"0"},"screenName":"Home"})",
                  R"({"action":"Act","call":"LogEvent","category":"Cat","client":"web",)"
                  R"("customDimensions":{"1":"12"},"value":3})",
                  R"({"action":"Act","call":"LogEvent","category":"Cat","client":"web",)"
                  R"("customDimensions":{},"label":"lbl"})",
                  R"({"call":"StopSession","client":"web"})",
              }));
}

TEST(AnalyticsClientsTest, ProductAndEngineClientsRecordTheirCalls) {
    platform::ProductAnalyticsClient product;
    product.LogEvent("Shop");
    product.LogEvent("Shop_preview", {{"maskID", "7"}});
    ASSERT_EQ(product.Events().size(), 2u);
    EXPECT_TRUE(product.Events()[0].properties.empty());
    EXPECT_EQ(product.Recorder().Records()[1].dump(),
              R"({"call":"LogEvent","client":"product","name":"Shop_preview","properties":{"maskID":"7"}})");

    platform::EngineAnalytics engineAnalytics;
    engineAnalytics.SendCustomEvent("ShopAccess", {{"ShopAccess", "1"}});
    engineAnalytics.SetUserGender(platform::Gender::Unknown);
    engineAnalytics.SetUserBirthYear(2019);
    engineAnalytics.SetUserId("42");
    EXPECT_EQ(engineAnalytics.Events().at(0).parameters.at("ShopAccess"), "1");
    EXPECT_EQ(engineAnalytics.UserGender(), platform::Gender::Unknown);
    EXPECT_EQ(engineAnalytics.UserBirthYear(), 2019);
    EXPECT_EQ(engineAnalytics.UserId(), "42");
    // Four calls that change or send something give four records. The getters read in between add
    // none.
    EXPECT_EQ(engineAnalytics.Recorder().Records().size(), 4u);
}

TEST(AnalyticsClientsTest, RecordFieldsMustBeAnObject) {
    platform::AnalyticsRecorder recorder("web");
    // The fields are merged with the call and client names, which needs an object. A list is
    // refused before anything is stored.
    EXPECT_THROW(recorder.Record("LogScreen", Json::array()), std::invalid_argument);
    EXPECT_TRUE(recorder.Records().empty());
}

TEST(AnalyticsClientsTest, LineWriterWritesEveryClientUntilItGoes) {
    platform::WebAnalyticsClient web;
    platform::EngineAnalytics engineAnalytics;
    std::ostringstream out;
    {
        // The inner block ends the writer while the clients and the stream live on, so the later
        // StopSession shows that a gone writer is no longer called.
        platform::AnalyticsLineWriter writer(out);
        writer.Listen(web.Recorder());
        writer.Listen(engineAnalytics.Recorder());
        web.StartSession();
        engineAnalytics.SetUserId("7");
    }
    web.StopSession();
    // Records of both clients stand in the order of the calls, each on a line of its own.
    EXPECT_EQ(out.str(), "{\"call\":\"StartSession\",\"client\":\"web\"}\n"
                         "{\"call\":\"SetUserId\",\"client\":\"engine\",\"id\":\"7\"}\n");
}

} // namespace
