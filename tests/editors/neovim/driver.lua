-- driver.lua: Neovim, headless, used through the stage client (editors/neovim/vornak.lua)
-- as an author uses it: it opens the planted stage, and writes into $VORNAK_OUT what
-- the editor then shows (findings, a wait's hover, the text after a quick fix and its
-- findings, the games that the play commands started, the playtester's lens after a
-- save and the game its route started) for editor_test.sh to hold against the
-- checker. What only the editor knows (filetype, one server per folder) it checks
-- itself, into $VORNAK_OUT/failures.
--   VORNAK_CLIENT=... VORNAK_CHECK=... VORNAK_GAME=... VORNAK_PLAYS=... VORNAK_STAGE=...
--   VORNAK_NEIGHBOUR=... VORNAK_ODD_STAGE=... VORNAK_PLAYTEST_STAGE=... VORNAK_OUT=...
--   nvim --headless --clean -c 'luafile driver.lua'
local env = vim.env
local failures = {}
local function fail(text) table.insert(failures, text) end
local function write(name, lines) vim.fn.writefile(lines, env.VORNAK_OUT .. '/' .. name) end

-- Waits until CHECK() holds, polling, and gives up saying WHAT after 20 s.
local function waitFor(what, check)
  if not vim.wait(20000, check, 10) then error('timed out waiting for ' .. what, 2) end
end

local severities = { 'error', 'warning', 'note', 'note' }

-- The buffer's findings as the checker prints them, the column in bytes from 1.
local function findings(bufnr)
  local rows = {}
  for _, found in ipairs(vim.diagnostic.get(bufnr)) do
    table.insert(rows, string.format('%d:%d: %s: %s [%s]', found.lnum + 1, found.col + 1,
      severities[found.severity], found.message, found.code))
  end
  return rows
end

local function hasFinding(bufnr, code, line)
  for _, found in ipairs(vim.diagnostic.get(bufnr)) do
    if found.code == code and found.lnum + 1 == line then return true end
  end
  return false
end

-- The arguments of the next play the stand-in game records (a file of them, one a
-- line, in $VORNAK_PLAYS), waited for.
local function nextPlay(label)
  local recorded
  waitFor('the game for ' .. label, function()
    -- The stand-in writes a dot file and renames it: a name without a dot is whole.
    local names = vim.fn.readdir(env.VORNAK_PLAYS, function(name) return name:sub(1, 1) ~= '.' and 1 or 0 end)
    recorded = names[1] and env.VORNAK_PLAYS .. '/' .. names[1]
    return recorded ~= nil
  end)
  local arguments = vim.fn.readfile(recorded)
  os.remove(recorded)
  return arguments
end

-- Each play, one at a time, kept under LABEL.
local plays = {}
local function played(label) table.insert(plays, label .. '\t' .. table.concat(nextPlay(label), '\t')) end

-- Picks the offered item for which CHOOSE holds, as the author would from the menu.
local function pickWith(choose)
  vim.ui.select = function(items, _, onChoice)
    for _, item in ipairs(items) do
      if choose(item[2]) then return onChoice(item) end
    end
    fail('no such code action among ' .. vim.inspect(items))
    onChoice(nil)
  end
end

-- Opens FILE and waits for its server, and for findings unless CLEAN.
local function open(file, clean)
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local bufnr = vim.api.nvim_get_current_buf()
  if vim.bo.filetype ~= 'vornak' then fail(file .. ' has the filetype ' .. vim.bo.filetype) end
  waitFor('the server of ' .. file, function() return #vim.lsp.buf_get_clients(bufnr) > 0 end)
  if not clean then
    waitFor('the findings of ' .. file, function() return #vim.diagnostic.get(bufnr) > 0 end)
  end
  return bufnr
end

-- The client asks for lenses itself once the server is ready.
local function playLens(bufnr, line, label)
  waitFor('a lens over line ' .. line, function()
    for _, lens in ipairs(vim.lsp.codelens.get(bufnr)) do
      if lens.range.start.line + 1 == line then return true end
    end
    return false
  end)
  vim.api.nvim_win_set_cursor(0, { line, 0 })
  vim.lsp.codelens.run()
  played(label)
end

-- The text that the lenses of BUFNR show on line 1, as the author sees it.
local function shownOnFirstLine(bufnr, client)
  local namespace = vim.lsp.codelens.__namespaces[client]
  local texts = {}
  for _, mark in ipairs(vim.api.nvim_buf_get_extmarks(bufnr, namespace, { 0, 0 }, { 0, -1 }, { details = true })) do
    for _, chunk in ipairs(mark[4].virt_text or {}) do table.insert(texts, chunk[1]) end
  end
  return table.concat(texts)
end

-- After :w the playtester's verdict shows on line 1, and its lens plays the route.
local function watchTheRoute(vornak)
  local stage = open(env.VORNAK_PLAYTEST_STAGE, true)
  vim.cmd('write')
  local shown
  waitFor('the verdict on line 1', function()
    shown = shownOnFirstLine(stage, vornak.client(stage))
    return shown:find('^cleared') ~= nil
  end)
  write('verdict', { shown })
  vim.api.nvim_win_set_cursor(0, { 1, 0 })
  vim.lsp.codelens.run()
  write('watch', nextPlay('the route'))
end

local function main()
  package.path = env.VORNAK_CLIENT .. '/?.lua;' .. package.path
  local vornak = require('vornak')
  vornak.setup({ check = env.VORNAK_CHECK, game = env.VORNAK_GAME })

  local stage = open(env.VORNAK_STAGE)
  write('findings', findings(stage))

  -- The wait of line 10, hovered.
  vim.api.nvim_win_set_cursor(0, { 10, 0 })
  vim.lsp.buf.hover()
  local float
  waitFor('the hover', function()
    for _, window in ipairs(vim.api.nvim_list_wins()) do
      if vim.api.nvim_win_get_config(window).relative ~= '' then float = window end
    end
    return float ~= nil
  end)
  write('hover', vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(float), 0, -1, false))
  vim.api.nvim_win_close(float, true)

  -- The "did you mean 'Direct'" of line 2, taken from the menu of code actions.
  vim.api.nvim_win_set_cursor(0, { 2, 0 })
  pickWith(function(action) return action.kind == 'quickfix' end)
  vim.lsp.buf.code_action()
  waitFor('the typo of line 2 to go', function() return not hasFinding(stage, 'type-typo', 2) end)
  write('fixed.lvl', vim.api.nvim_buf_get_lines(stage, 0, -1, false))
  write('fixed.findings', findings(stage))

  -- Play from here: the lens over the second passage, the action on line 9, the command.
  playLens(stage, 8, 'lens')
  vim.api.nvim_win_set_cursor(0, { 9, 0 })
  pickWith(function(action) return action.command and action.command.command == 'vornak.playFromLine' end)
  vim.lsp.buf.code_action()
  played('action')
  vim.api.nvim_win_set_cursor(0, { 5, 0 })
  vim.cmd('VornakPlayFromHere')
  played('command')

  -- One server for the folder, another for a folder of its own.
  local first = vornak.client(stage)
  local neighbour = open(env.VORNAK_NEIGHBOUR)
  if vornak.client(neighbour) ~= first then fail('a second server for the same folder') end
  local odd = open(env.VORNAK_ODD_STAGE)
  if vornak.client(odd) == first then fail('the server of one folder took a file of another') end
  write('odd.findings', findings(odd))
  playLens(odd, 2, 'odd lens')
  vim.api.nvim_win_set_cursor(0, { 4, 0 })
  vim.cmd('VornakPlayFromHere')
  played('odd command')
  write('plays', plays)
  watchTheRoute(vornak)
end

local ok, problem = xpcall(main, debug.traceback)
if not ok then fail(problem) end
write('failures', #failures == 0 and {} or vim.split(table.concat(failures, '\n'), '\n'))
vim.cmd(#failures == 0 and 'qall!' or 'cquit 1')
