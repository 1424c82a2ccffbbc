/*
 * Checks the order in which a command id is offered to view, application and frame, and which of
 * them supplies its enabled and checked state. The three fake targets write to one shared log, so
 * the log shows who was asked, in which order, and where the offers stopped.
 */
#include "framework/command_routing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace stw {
namespace {

// Handles a fixed set of ids, logging every offer it gets.
class Target : public CommandTarget {
 public:
  // Keeps a reference to `log`, which must outlive the target.
  Target(std::string name, std::set<unsigned> ids, std::vector<std::string>& log, bool checked = false)
      : name_(std::move(name)), ids_(std::move(ids)), log_(log), checked_(checked) {}
  // Logs before looking the id up, so a refused offer shows too.
  bool OnCommand(unsigned id) override {
    log_.push_back(name_ + ":" + std::to_string(id));
    return ids_.count(id) > 0;
  }
  bool OnCommandState(unsigned id, CommandState& state) override {
    if (!ids_.count(id)) return false;
    state = CommandState{true, checked_};
    return true;
  }

 private:
  std::string name_;
  std::set<unsigned> ids_;
  std::vector<std::string>& log_;
  bool checked_;
};

TEST(CommandRoutingTest, ViewFirstThenApplicationInItsRangeThenFrame) {
  std::vector<std::string> log;
  Target view("view", {32774}, log);
  Target app("app", {57601, 32768, 61439, 23366}, log);
  Target frame("frame", {23366, 57601, 61440}, log);
  const CommandChain chain{&view, &app, &frame};

  EXPECT_TRUE(RouteCommand(chain, 32774));
  EXPECT_EQ(log, (std::vector<std::string>{"view:32774"}));

  log.clear();
  // The frame knows 57601 as well, but the application takes it first.
  EXPECT_TRUE(RouteCommand(chain, 57601));
  EXPECT_EQ(log, (std::vector<std::string>{"view:57601", "app:57601"}));

  // Ids outside 32768..61439 skip the application object.
  log.clear();
  // The application lists 23366 too; only the range keeps it from being asked.
  EXPECT_TRUE(RouteCommand(chain, 23366));
  EXPECT_EQ(log, (std::vector<std::string>{"view:23366", "frame:23366"}));
  log.clear();
  EXPECT_TRUE(RouteCommand(chain, 61440));
  EXPECT_EQ(log, (std::vector<std::string>{"view:61440", "frame:61440"}));

  // The range's ends belong to it.
  log.clear();
  EXPECT_TRUE(RouteCommand(chain, 32768));
  EXPECT_TRUE(RouteCommand(chain, 61439));
  EXPECT_EQ(log, (std::vector<std::string>{"view:32768", "app:32768", "view:61439", "app:61439"}));

  EXPECT_FALSE(RouteCommand(chain, 1));
  EXPECT_FALSE(RouteCommand(CommandChain{}, 57601));
}

TEST(CommandRoutingTest, StateComesFromTheFirstTargetThatKnowsTheCommand) {
  std::vector<std::string> log;
  Target view("view", {32806}, log, /*checked=*/true);
  Target app("app", {32806, 57601}, log);
  const CommandChain chain{&view, &app, nullptr};
  // Both targets know 32806, but just the view reports it checked, so the answer tells who gave
  // it.
  EXPECT_TRUE(QueryCommandState(chain, 32806).checked);
  const CommandState open = QueryCommandState(chain, 57601);
  EXPECT_TRUE(open.enabled);
  EXPECT_FALSE(open.checked);
  // Nobody handles it: disabled.
  EXPECT_FALSE(QueryCommandState(chain, 57607).enabled);
}

}  // namespace
}  // namespace stw
