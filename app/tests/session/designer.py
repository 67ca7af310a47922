# A designer's session with velora, by real clicks and keys only: a box made
# with the box tool, a spin put on it, the project saved into a typed path
# in another folder, the window closed by the window manager's button; then
# velora again, the project back from the recent files, undo and redo named
# after the command, and the world published into a typed path and read
# back by the player.
import os

from velora import Velora, changed_centre, make_box, press, type_path, views

v = Velora(s)
project = os.path.join(s.folder("designs", "other"), "page.vlr")
world = os.path.join(s.folder("site"), "page.wrl")
# The program's data folder, where a dialog without a folder of its own
# would have put the file.
data = os.path.join(s.source, "data")


def _question(app):
    r = app.root()
    boxes = r.find_all({"alert", "dialog"}) if r else []
    return boxes[0] if boxes else None


def select(app, at):
    s.click(*v.button(app, 16141).centre)
    s.click(*at)


app, main = v.start()
with s.step("box tool and a drag in the 3D view"):
    view, wiring = views(s, app)
    box, row, empty, boxed = make_box(s, v, app, view, wiring)
with s.step("select the box, Effects > Spin"):
    select(app, box)
    v.choose(app, 14021)
    s.shot_until("spin", lambda shot: shot.differs(boxed, wiring), 10,
                 "the spin's row in the wiring view", app)
with s.step("File > Save As into another folder, typed"):
    v.choose(app, 57604)
    type_path(s, app, project, "the Save As dialog")

    def elsewhere():
        return [p for p in s.files_named("page.vlr", [s.scratch, data]) if p != project]
    wait_for(lambda: os.path.isfile(project) or elsewhere(), 15, f"the project file {project}",
             app=app)
    check(not elsewhere(), f"the project was written to {elsewhere()}, not only {project}")
    s.expect_file(project, starts_with="#VRML V2.0 utf8", contains="Spin")
with s.step("close with the window manager's close button, answer the save question"):
    main.close()
    # A project with unsaved changes asks; one just saved may not.
    asked = wait_for(lambda: (not app.alive()) or _question(app), 15, "the save question or the end")
    if asked is not True:
        s.shot("save-question")
        press(s, asked, "Yes", "Save")
    status = app.wait_exit(30)
    check(status == 0, f"velora ended with {describe_status(status)}")


app, main = v.start()
with s.step("File > the recent file"):
    items = app.open_menu(*v.item(57616)[0])
    recent = [n for n in items if n.name.endswith("page.vlr")]
    check(recent, f"no recent file names page.vlr: {[n.name for n in items]}")
    check(not os.path.isabs(recent[0].name.split(" ", 1)[-1]) or project in recent[0].name,
          f"the recent file reads {recent[0].name!r}, the project is {project}")
    s.click(*recent[0].centre)
    reopened = s.shot_until("reopened", lambda shot: changed_centre(empty, shot, view), 20,
                            "the box back in the 3D view", app)
    check(reopened.differs(empty, wiring) > 0, "the wiring view is empty: the spin is not back")
with s.step("Edit > Undo, then Edit > Redo, named after the command"):
    _, _, _, made = make_box(s, v, app, view, wiring, at=(0.7, 0.6))
    undone = v.choose(app, 57643, v.undo_text()).name
    after_undo = s.shot_until("undone", lambda shot: shot.differs(made, wiring), 10,
                              "Undo to take the second box away", app)
    items = app.open_menu(*v.item(57644)[0])
    redo = [n for n in items if v.undo_text(redo=True).fullmatch(n.name)]
    check(redo, f"no Redo item names the command: {[n.name for n in items]}")
    check(redo[0].name.split(" ", 1)[1] == undone.split(" ", 1)[1],
          f"{redo[0].name!r} names another command than {undone!r}")
    s.click(*redo[0].centre)
    s.shot_until("redone", lambda shot: shot.differs(after_undo, wiring), 10,
                 "Redo to bring the second box back", app)
with s.step("File > Publish into a typed path"):
    v.choose(app, 15074)
    type_path(s, app, world, "the publish dialog", button="Save")
    wait_for(lambda: os.path.isfile(world) and os.path.getsize(world) > 0, 30,
             f"the world {world}", interval=0.2, app=app)
    wait_for(lambda: not _question(app), 30, "the publish progress to end", app=app)
    read = s.run(s.bin("playerload"), world)
    check(read.returncode == 0, f"playerload cannot read {world}: {read.stdout}{read.stderr}")
with s.step("File > Exit"):
    v.choose(app, 57665)
    asked = wait_for(lambda: (not app.alive()) or _question(app), 15, "the save question or the end")
    if asked is not True:
        press(s, asked, "No", "Don't Save", "Close without Saving")
    status = app.wait_exit(30)
    check(status == 0, f"velora ended with {describe_status(status)}")
