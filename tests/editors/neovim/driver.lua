-- driver.lua: Neovim, headless, used through the stage client (editors/neovim/vornak.lua)
-- as an author uses it: it opens the planted stage, and writes into $VORNAK_OUT what
-- the editor then shows (findings, a wait's hover, the text after a quick fix and its
-- findings, the games that the play commands started, the playtester's lens after a
-- save and the game its route started) for editor_test.sh to hold against the
-- checker. What only the editor knows (filetype, the buffer's options, the colours
-- against the checker's timeline and the game's kinds, one server per folder) it
-- checks itself, into $VORNAK_OUT/failures.
--   VORNAK_CLIENT=... VORNAK_CHECK=... VORNAK_GAME=... VORNAK_PLAYS=... VORNAK_STAGE=...
--   VORNAK_NEIGHBOUR=... VORNAK_ODD_STAGE=... VORNAK_PLAYTEST_STAGE=... VORNAK_SHIPPED=... VORNAK_OUT=...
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

-- What the client says (vim.notify), kept as it is said.
local notes = {}
local notify = vim.notify
vim.notify = function(text, ...)
  table.insert(notes, text)
  return notify(text, ...)
end

local function noted(pattern)
  for _, text in ipairs(notes) do
    if text:find(pattern) then return true end
  end
  return false
end

-- The game the last play started, by its process: the next play ends it.
local lastGame = nil

-- The arguments of the next play the stand-in game records (a file of them, one a
-- line, in $VORNAK_PLAYS, named by its process), waited for; the game it replaces
-- ended, and its note on standard error said.
local function nextPlay(label)
  local name
  waitFor('the game for ' .. label, function()
    -- The stand-in writes a dot file and renames it: a name without a dot is whole.
    name = vim.fn.readdir(env.VORNAK_PLAYS, function(each) return each:sub(1, 1) ~= '.' and 1 or 0 end)[1]
    return name ~= nil
  end)
  local recorded = env.VORNAK_PLAYS .. '/' .. name
  local arguments = vim.fn.readfile(recorded)
  os.remove(recorded)
  local before = lastGame
  if before then
    waitFor('the game before ' .. label .. ' to end', function() return vim.loop.kill(before, 0) ~= 0 end)
  end
  lastGame = tonumber(name)
  local note = "^vornak: the game: the stand%-in's note: " .. vim.pesc(table.concat(arguments, ' ')) .. '$'
  waitFor('the note of the game for ' .. label, function() return noted(note) end)
  return arguments
end

-- Each play, one at a time, kept under LABEL.
local plays = {}
local function played(label) table.insert(plays, label .. '\t' .. table.concat(nextPlay(label), '\t')) end

-- KEYS typed in normal mode, as the author types them (mappings too).
local function press(keys) vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes(keys, true, false, true), 'mx', false) end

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
  -- The clients are keyed by their ids, which need not start at 1.
  waitFor('the server of ' .. file, function() return next(vim.lsp.buf_get_clients(bufnr)) ~= nil end)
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
  press('\\l')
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

-- The options a stage's buffer needs: a space at a line's start changes what the
-- line is, so Enter carries none down, and a comment is a '#' first.
local function checkTheOptions()
  vim.cmd('edit ' .. vim.fn.fnameescape(env.VORNAK_OUT .. '/typed.lvl'))
  for option, expected in pairs({ autoindent = false, smartindent = false, cindent = false, indentexpr = '',
    commentstring = '# %s', comments = ':#' }) do
    if vim.bo[option] ~= expected then fail(('%s is %s, not %s'):format(option, vim.bo[option], expected)) end
  end
  -- As typed: an indented line, Enter, a line, Enter after a comment.
  vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes('i  Sleep/60<CR>Sleep/2<CR># note<CR>Bullet/1/2/3/4/5<Esc>', true, false, true), 'ntx', false)
  local typed = vim.api.nvim_buf_get_lines(0, 0, -1, false)
  if not vim.deep_equal(typed, { '  Sleep/60', 'Sleep/2', '# note', 'Bullet/1/2/3/4/5' }) then
    fail('typed with Enter: ' .. vim.inspect(typed))
  end
  vim.cmd('bwipeout!')
end

-- The kind of line LINE of the current buffer is coloured as: its outermost group.
local function colouredAs(line)
  local stack = vim.fn.synstack(line, 1)
  return stack[1] and vim.fn.synIDattr(stack[1], 'name') or nil
end

-- vornak-check's timeline of FILE, by line: { wait = true }, { nothing = true } or { type = TYPE }.
local function timelineOf(file)
  local rows = {}
  for _, text in ipairs(vim.fn.systemlist({ env.VORNAK_CHECK, '--color=never', '--timeline', file })) do
    local line, what = text:match('^%s*(%d+)%s+%d+%s+%d+:%d+  (.*)$')
    if line then
      what = what:gsub('^= ', '')
      local type = what:match('^(.-) at %(')
      if what:match('^wait %d+ unit') then rows[tonumber(line)] = { wait = true }
      elseif what:match('^spawns nothing') then rows[tonumber(line)] = { nothing = true }
      elseif type then rows[tonumber(line)] = { type = type }
      else fail('a timeline row that does not read: ' .. text) end
    end
  end
  return rows
end

-- Why the colour of a line disagrees with the checker's ROW for it, or nil. KINDS are
-- the game's spawn kinds, each coloured as a group of its own.
local function disagreement(group, row, kinds)
  local spawn = group == 'vornakDrifter' or (group and vim.tbl_contains(kinds, group:sub(7)))
  if not row then
    if group == nil or group == 'vornakComment' or group == 'vornakWait' then return nil end
    return 'the checker says it takes no time'
  end
  if row.wait then
    if group == 'vornakWait' then return nil end
    return 'the checker says a wait'
  end
  if not spawn then return 'the checker says a spawn line' end
  if row.nothing then return nil end
  local expected = vim.tbl_contains(kinds, row.type) and 'vornak' .. row.type or 'vornakDrifter'
  if group == expected then return nil end
  return 'the checker says ' .. expected
end

-- The colours agree with the game: each kind of the game's own list (the server's
-- completion, from its list of kinds) has its group, and every line of the shipped
-- stages and of awkward lines is coloured as the checker's timeline reads it.
local function checkTheColours()
  local file = env.VORNAK_OUT .. '/awkward.lvl'
  vim.fn.writefile({ '# awkward lines', '', ' # after a space', '#Sleep/60', 'Sleep/4', '&Sleep/5', 'Sleep',
    'Sleep/abc', 'Sleep 60', 'sleep/60', '&Sleep', 'note Sleep/', 'Bullet/300/0/10/0/3 Sleep/2', '&Direct/1/2/3/4/5',
    'Direct /1/2/3/4/5', 'Direct', 'Directs/1/2', '&&Bullet/1/2/3/4/5', 'Shotgunner/1/2/3/4/5', 'Core/1/2/3/4/5',
    '   ', '&', '\u{feff}# after a byte-order mark', 'Direct/x/1/1/1/1', '/1/2/3/4/5' }, file)
  local bufnr = open(file, true)
  local reply = vim.lsp.buf_request_sync(bufnr, 'textDocument/completion',
    { textDocument = { uri = vim.uri_from_bufnr(bufnr) }, position = { line = 1, character = 0 } }, 10000)
  local kinds = {}
  for _, answer in pairs(reply or {}) do
    for _, item in ipairs(answer.result or {}) do
      if item.kind == vim.lsp.protocol.CompletionItemKind.Class then table.insert(kinds, item.label) end
    end
  end
  if #kinds == 0 then fail('no kinds in the completion: ' .. vim.inspect(reply)) end
  local lines = {}
  for _, kind in ipairs(kinds) do table.insert(lines, kind .. '/1/2/3/4/5') end
  vim.api.nvim_buf_set_lines(bufnr, -1, -1, false, lines)
  vim.cmd('silent write')
  local files = { file }
  for _, name in ipairs(vim.fn.readdir(env.VORNAK_SHIPPED)) do
    if name:match('%.lvl$') then table.insert(files, env.VORNAK_SHIPPED .. '/' .. name) end
  end
  for _, each in ipairs(files) do
    vim.cmd('edit ' .. vim.fn.fnameescape(each))
    if vim.b.current_syntax ~= 'vornak' then fail(each .. ' has no colours: ' .. tostring(vim.b.current_syntax)) end
    local rows = timelineOf(each)
    for line = 1, vim.api.nvim_buf_line_count(0) do
      local group = colouredAs(line)
      local why = disagreement(group, rows[line], kinds)
      if why then fail(('%s:%d: coloured %s, but %s'):format(each, line, tostring(group), why)) end
    end
  end
end

-- A line LINE added to BUFNR is checked: its finding CODE comes.
local function checksLine(bufnr, line, code)
  vim.api.nvim_buf_set_lines(bufnr, -1, -1, false, { line })
  local row = vim.api.nvim_buf_line_count(bufnr)
  waitFor(code .. ' on the line added to ' .. vim.api.nvim_buf_get_name(bufnr),
    function() return hasFinding(bufnr, code, row) end)
  vim.api.nvim_buf_set_lines(bufnr, row - 1, row, false, {})
end

-- The folder's server killed: the client says so and starts another, which takes
-- every stage of the folder back. A stage saved under another name goes on being
-- checked under it, and the server forgets the old one, findings and all.
local function checkingGoesOn(vornak, stage, neighbour)
  local before = vornak.client(stage)
  vim.loop.kill(vim.lsp.get_client_by_id(before).rpc.pid, 15)
  waitFor('a new server for the folder', function()
    local now = vornak.client(stage)
    return now ~= nil and now ~= before and vim.lsp.buf_is_attached(neighbour, now)
  end)
  if not noted('^vornak: the checker of .* ended %(signal 15%); starting it again$') then
    fail('nothing said of the server that ended: ' .. vim.inspect(notes))
  end
  checksLine(stage, 'Dierct/1/2/3/4/5', 'type-typo')
  checksLine(neighbour, 'Dierct/1/2/3/4/5', 'type-typo')

  vim.cmd('buffer ' .. neighbour)
  local old = vim.api.nvim_buf_get_name(neighbour)
  vim.cmd('saveas ' .. vim.fn.fnameescape(vim.fn.fnamemodify(old, ':h') .. '/renamed.lvl'))
  local oldBuffer = vim.fn.bufnr(old)
  waitFor("the old name's findings to go", function() return #vim.diagnostic.get(oldBuffer) == 0 end)
  checksLine(neighbour, 'Sleep/abc', 'wait-unreadable')
  -- The line of the typo, taken away under the new name, takes its finding with it.
  vim.api.nvim_buf_set_lines(neighbour, 1, 2, false, {})
  waitFor('the typo to go under the new name', function() return not hasFinding(neighbour, 'type-typo', 2) end)
end

-- The text beside each line, as the window shows it from its left.
local function besideLines(bufnr)
  local shown = {}
  -- Neovim 0.7 draws it in a namespace of its own, without a name: every one is looked
  -- at, for the marks in the diagnostics' colours.
  for namespace = 1, vim.api.nvim_create_namespace('') do
    for _, mark in ipairs(vim.api.nvim_buf_get_extmarks(bufnr, namespace, 0, -1, { details = true })) do
      local chunks = mark[4].virt_text or {}
      if chunks[1] and tostring(chunks[#chunks][2]):find('^DiagnosticVirtualText') then
        local text = vim.trim(table.concat(vim.tbl_map(function(chunk) return chunk[1] end, chunks)))
        -- After the mark Neovim puts first, a character and a space.
        shown[mark[2] + 1] = text:sub((text:find(' ', 1, true) or 0) + 1)
      end
    end
  end
  return shown
end

-- The finding's ID shows in the float and in :VornakFindings' list; beside the line, a
-- "did you mean" comes first, where the window's edge does not cut it.
local function showsIds(bufnr)
  vim.api.nvim_win_set_cursor(0, { 8, 0 })
  local _, float = vim.diagnostic.open_float()
  local text = table.concat(vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(float), 0, -1, false), ' ')
  if not text:find('[spawn-unreadable]', 1, true) then fail('the float of line 8: ' .. text) end
  vim.api.nvim_win_close(float, true)
  vim.cmd('VornakFindings')
  local listed = vim.tbl_map(function(item) return item.lnum .. ': ' .. item.text end, vim.fn.getqflist())
  vim.cmd('cclose')
  local beside = besideLines(bufnr)
  for _, case in ipairs({
    { line = 2, code = 'type-typo', start = "did you mean 'Direct'? the type 'Dierct' is not one" },
    { line = 4, code = 'wait-slip', start = 'did you mean Sleep/60? A wait' },
    { line = 8, code = 'spawn-unreadable', start = "the size field 'x40'" },
  }) do
    local pattern = '^' .. case.line .. ': .* %[' .. vim.pesc(case.code) .. '%]$'
    if #vim.tbl_filter(function(row) return row:find(pattern) ~= nil end, listed) == 0 then
      fail(('no %s on line %d in the list: %s'):format(case.code, case.line, vim.inspect(listed)))
    end
    local shown = beside[case.line] or ''
    if shown:sub(1, #case.start) ~= case.start or not shown:find('[' .. case.code .. ']', 1, true) then
      fail(('beside line %d: %s'):format(case.line, shown))
    end
  end
end

-- Neovim takes a byte-order mark off as it reads a file ('bomb'), so the server never
-- sees it: the client says at line 1 what the checker says of the file with its mark,
-- word for word and with its ID, until 'bomb' is unset and the file written.
local function showsTheByteOrderMark()
  local folder = vim.fn.tempname()
  vim.fn.mkdir(folder, 'p')
  for _, case in ipairs({
    { name = 'typed.lvl', first = 'Direct/200/100/30/0/1', code = 'type-case', mentions = 'byte%-order mark' },
    { name = 'comment.lvl', first = '# wave 1', code = 'not-a-comment', mentions = 'byte%-order mark' },
    { name = 'wait.lvl', first = 'Sleep/60', code = 'sleep-in-line', mentions = 'whole line a wait' },
  }) do
    local file = folder .. '/' .. case.name
    vim.fn.writefile({ '\239\187\191' .. case.first, 'Sleep/60', 'Bullet/300/0/10/0/3', '' }, file, 'b')
    local said
    for _, row in ipairs(vim.fn.systemlist({ env.VORNAK_CHECK, '--color', 'never', file })) do
      local message = row:match('^' .. vim.pesc(file) .. ':1:%d+: %a+: (.*) %[' .. vim.pesc(case.code) .. '%]$')
      said = said or message
    end
    if not said or not said:find(case.mentions) then
      fail(case.name .. ': the checker says no ' .. case.code .. ' of the mark: ' .. tostring(said))
    else
      local bufnr = open(file, true)
      if not vim.bo[bufnr].bomb then fail(case.name .. ": 'bomb' is not set") end
      local function shown()
        for _, found in ipairs(vim.diagnostic.get(bufnr, { lnum = 0 })) do
          if found.code == case.code and found.message == said then return true end
        end
        return false
      end
      waitFor("the mark's " .. case.code .. ' in ' .. case.name, shown)
      vim.bo[bufnr].bomb = false
      vim.cmd('silent write')
      waitFor("the mark's " .. case.code .. ' to go from ' .. case.name, function() return not shown() end)
      if vim.fn.readfile(file, 'b')[1] ~= case.first then fail(case.name .. ': the mark is still in the file') end
    end
  end
end

local function main()
  package.path = env.VORNAK_CLIENT .. '/?.lua;' .. package.path
  local vornak = require('vornak')
  vornak.setup({ check = env.VORNAK_CHECK, game = env.VORNAK_GAME })
  checkTheOptions()
  checkTheColours()

  local stage = open(env.VORNAK_STAGE)
  write('findings', findings(stage))
  if vim.bo.omnifunc ~= 'v:lua.vim.lsp.omnifunc' then fail('the omni completion is ' .. vim.bo.omnifunc) end

  -- The wait of line 10, hovered.
  vim.api.nvim_win_set_cursor(0, { 10, 0 })
  press('K')
  local float
  waitFor('the hover', function()
    for _, window in ipairs(vim.api.nvim_list_wins()) do
      if vim.api.nvim_win_get_config(window).relative ~= '' then float = window end
    end
    return float ~= nil
  end)
  write('hover', vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(float), 0, -1, false))
  vim.api.nvim_win_close(float, true)

  showsIds(stage, vornak.client(stage))

  -- The "did you mean 'Direct'" of line 2, taken from the menu of code actions.
  vim.api.nvim_win_set_cursor(0, { 2, 0 })
  pickWith(function(action) return action.kind == 'quickfix' end)
  press('\\a')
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
  checkingGoesOn(vornak, stage, neighbour)
  watchTheRoute(vornak)
  showsTheByteOrderMark()
end

local ok, problem = xpcall(main, debug.traceback)
if not ok then fail(problem) end
-- The game the client started last stays open when the editor goes, as the game does.
if lastGame then vim.loop.kill(lastGame, 15) end
write('failures', #failures == 0 and {} or vim.split(table.concat(failures, '\n'), '\n'))
vim.cmd(#failures == 0 and 'qall!' or 'cquit 1')
