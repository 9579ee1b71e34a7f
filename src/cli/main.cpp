// velqorandis-cli: the deck editor's model on the command line, for scripts and
// for checking game definitions, card data and deck files without the window.
// Each group of commands lives in a file of its own; main only dispatches.
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  CLI::App app{"Velqorandis: game definitions, cards and decks on the command line", "velqorandis-cli"};
  app.require_subcommand(1);
  // A wrong call shows what went wrong and how the command is called.
  app.failure_message(CLI::FailureMessage::help);
  std::vector<TCliCommand> commands;
  AddGameCommands(app, commands);
  AddDeckCommands(app, commands);
  AddTryCommands(app, commands);
  AddAuthoringCommands(app, commands);
  try {
    app.parse(argc, argv);
    for (const TCliCommand& command : commands) {
      if (command.command->parsed()) return command.run();
    }
    return kWrongCall;
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : kWrongCall;
  }
}
