import vrml.node.Script;

// A script object the tests make themselves to call the Script natives.
public class ProbeScript extends Script {
}
